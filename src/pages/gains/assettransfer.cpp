#include "pages/gains/assettransfer.h"

#include "jet/recordset.h"
#include "pages/gains/cg1rules.h"
#include "pages/main/boxsums.h"
#include "pages/wizard/transfer.h"
#include "shell/core/checks.h"
#include "vb/text.h"

#include <QSet>
#include <QStringList>
#include <vector>

namespace gains {

namespace {

constexpr int AssetRowsPerCopy = 22;
constexpr int FurtherInfoLength = 40;

// One asset as the transfer writes it.
struct Asset
{
    QString description;
    bool unquoted = false;
    vb::Currency proceeds;
    vb::Currency netGain;
    bool estimate = false;
    bool relief = false;
    QString information;
};

bool yes(const vb::Variant& value)
{
    return !value.isNull() && !value.isEmpty() && value.toBool();
}

QString column(const char* prefix, int row, const char* suffix = "")
{
    return QLatin1String(prefix) + QString::number(row) + QLatin1String(suffix);
}

// The person's assets in the order of their descriptions.
std::vector<Asset> assetsOf(const jet::Database& db, std::int32_t person)
{
    std::vector<Asset> assets;
    jet::Recordset rs = db.OpenRecordset(
        QStringLiteral("select * from WIZ_GAIN where PERSONNO = ? order by ASSET"), {vb::Variant(person)});
    for (; !rs.Eof(); rs.MoveNext()) {
        const vb::Variant description = rs.Field(QStringLiteral("ASSET"));
        assets.push_back({
            .description = description.isNull() ? QString() : description.toString(),
            .unquoted = yes(rs.Field(QStringLiteral("SHARES"))),
            .proceeds = wizard::money(rs.Field(QStringLiteral("AMOUNTA"))),
            .netGain = wizard::money(rs.Field(QStringLiteral("AMOUNTI"))),
            .estimate = yes(rs.Field(QStringLiteral("ESTIMATES"))),
            .relief = wizard::money(rs.Field(QStringLiteral("AMOUNTH"))) != vb::Currency(),
            .information = kelbase::vNullToText(rs.Field(QStringLiteral("ADD_INF"))).left(FurtherInfoLength),
        });
    }
    return assets;
}

// Asset row n of the copy being edited: the asset, or the reset values when there is none.
void writeAssetRow(jet::Recordset& rs, int n, const Asset* asset)
{
    const Asset none{};
    const Asset& a = asset ? *asset : none;
    wizard::writeBox(rs, column("DOA", n), vb::Variant(a.description));
    rs.SetField(column("DOA", n, "_UNQUOTED"), vb::Variant(a.unquoted));
    wizard::writeBox(rs, column("DP", n), vb::Variant(a.proceeds));
    wizard::writeBox(rs, column("NG", n), vb::Variant(a.netGain));
    rs.SetField(column("NG", n, "_ESTIMATE"), vb::Variant(a.estimate));
    rs.SetField(column("AH", n, "_RELIEF"), vb::Variant(a.relief));
    wizard::writeBox(rs, column("FI", n), vb::Variant(a.information));
}

// The descriptions of the asset rows ticked as held at 31 March 1982, over every copy of the
// person, once for each ticked row.
QStringList heldAssets(const jet::Database& db, std::int32_t person)
{
    QStringList held;
    jet::Recordset copies = db.OpenRecordset(
        QStringLiteral("select * from _CG2 where PERSONNO = ? order by COPY"), {vb::Variant(person)});
    for (; !copies.Eof(); copies.MoveNext())
        for (int n = 1; n <= AssetRowsPerCopy; ++n) {
            const QString description = vb::trim(kelbase::vNullToText(copies.Field(column("DOA", n))));
            if (yes(copies.Field(column("HELD", n))) && !description.isEmpty())
                held.append(description);
        }
    return held;
}

// The held tick of asset row n once refilled. Only the page sets the ticks, so each stays with the
// asset it was ticked for, wherever the refill puts it. A row left without an asset keeps its own
// tick unless the tick went with its asset to another row; a row that takes an asset never ticked
// loses a tick that stood there for another.
void placeHeldTick(jet::Recordset& rs, int n, const Asset* asset, const QString& before,
                   const QSet<QString>& placed, QStringList& held)
{
    if (asset)
        rs.SetField(column("HELD", n), vb::Variant(held.removeOne(vb::trim(asset->description))));
    else if (!before.isEmpty() && placed.contains(before))
        rs.SetField(column("HELD", n), vb::Variant(false));
}

// Each copy of the person, from copy 1, is reset and takes the next 22 assets; one edit and one
// update a copy. Gives the number of assets written.
int fillCopies(const jet::Database& db, std::int32_t person, const std::vector<Asset>& assets,
               const std::function<void(int, int)>& progress)
{
    const int total = int(assets.size());
    int written = 0;
    QStringList held = heldAssets(db, person);
    QSet<QString> placedAssets;
    for (const Asset& asset : assets)
        placedAssets.insert(vb::trim(asset.description));
    jet::Recordset copies = db.OpenRecordset(
        QStringLiteral("select * from _CG2 where PERSONNO = ? order by COPY"), {vb::Variant(person)});
    for (; !copies.Eof(); copies.MoveNext()) {
        copies.Edit();
        for (int n = 1; n <= AssetRowsPerCopy; ++n) {
            const bool placed = written < total;
            const Asset* asset = placed ? &assets[std::size_t(written)] : nullptr;
            const QString before = vb::trim(kelbase::vNullToText(copies.Field(column("DOA", n))));
            writeAssetRow(copies, n, asset);
            placeHeldTick(copies, n, asset, before, placedAssets, held);
            if (placed && progress)
                progress(written + 1, total);
            written += placed ? 1 : 0;
        }
        copies.Update();
    }
    return written;
}

QString boxColumn(int k)
{
    return QStringLiteral("8_%1").arg(k);
}

// Page 1's 8.1 and 8.2 from the totals, and its derived boxes by the page's own rules; a person
// without a page-1 row keeps none.
void setPage1(const jet::Database& db, std::int32_t person, const GainTotals& totals)
{
    jet::Recordset row = wizard::pageRow(db, QStringLiteral("_CG1"), person);
    if (!row.isOpen())
        return;
    Cg1Boxes boxes{};
    for (int k = 1; k <= int(boxes.size()); ++k)
        box(boxes, k) = pages::poundsOf(kelbase::vNullToText(row.Field(boxColumn(k))));
    box(boxes, 1) = pages::poundsOf(totals.gains.toString());
    box(boxes, 2) = pages::poundsOf(totals.losses.toString());
    CalcCg1Totals(boxes);
    for (int k : {1, 2})
        wizard::writeBox(row, boxColumn(k), vb::Variant(pages::resultText(box(boxes, k), pages::ResultForm::Plain)));
    for (int k : Cg1DerivedBoxes)
        wizard::writeBox(row, boxColumn(k), vb::Variant(pages::resultText(box(boxes, k), pages::ResultForm::Plain)));
    row.Update();
}

} // namespace

void DeleteAssets(const jet::Database& db, std::int32_t person)
{
    fillCopies(db, person, {}, {});
}

AssetTransfer SaveAssets(const jet::Database& db, std::int32_t person,
                         const std::function<void(int done, int total)>& progress)
{
    const std::vector<Asset> assets = assetsOf(db, person);
    AssetTransfer result;
    result.assets = int(assets.size());
    if (progress)
        progress(0, result.assets);
    result.written = fillCopies(db, person, assets, progress);
    // Without assets page 1 keeps what it holds.
    if (assets.empty())
        return result;
    for (const Asset& asset : assets) {
        if (asset.netGain >= vb::Currency())
            result.totals.gains += asset.netGain;
        else
            result.totals.losses += -asset.netGain;
    }
    setPage1(db, person, result.totals);
    return result;
}

QString exceededText(int left)
{
    return QStringLiteral("You have exceeded the number of assets for a page.  Pleas use the Personal "
                          "Details/Forms Wizard to add another Capital Gains page 2 form") +
           QStringLiteral("\n\n%1 of the assets could not be entered into your CG2 form; the totals in "
                          "your CG1 form include them.")
               .arg(left);
}

} // namespace gains

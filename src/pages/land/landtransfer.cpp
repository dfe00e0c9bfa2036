/*
 * Sums the wizard's items code by code and writes the rounded sums into the person's rows of the
 * two pages, inside one transaction. transferLand opens each page's row, has PageWriter fill it,
 * and then saves it or notes the page as unplaced. The one PageWriter serves both pages, so its
 * step count runs on from the first to the second.
 */
#include "pages/land/landtransfer.h"

#include <QStringList>
#include <span>

namespace land {

namespace {

const QString ItemTable = QStringLiteral("WIZ_LP");
const QString Amount = QStringLiteral("AMOUNT");
// The six steps of the progress bar.
constexpr int Steps = 6;

class PageWriter
{
public:
    PageWriter(const jet::Database& db, std::int32_t person, const wizard::TransferProgress& progress)
        : m_db(db), m_person(person), m_progress(progress)
    {
    }

    // Writes each code's sum into its box; `stepAfter` holds the number of codes after which a step
    // of the progress bar is done.
    void putSums(jet::Recordset& row, std::span<const char* const> codes, std::span<const int> stepAfter);
    void step() { m_progress(++m_done, Steps); }

private:
    // The database and the progress function are held by reference, so both must outlive the
    // writer.
    const jet::Database& m_db;
    std::int32_t m_person;
    const wizard::TransferProgress& m_progress;
    int m_done = 0;
};

void PageWriter::putSums(jet::Recordset& row, std::span<const char* const> codes, std::span<const int> stepAfter)
{
    int summed = 0;
    for (const char* code : codes) {
        const QString column = QString::fromLatin1(code);
        const wizard::ItemSums sums =
            wizard::sumItem(m_db, {.table = ItemTable, .person = m_person}, column, {Amount});
        // A closed row means the person has no such page: the sums are still taken and the steps
        // still counted, so the bar reaches its end, but nothing is written. Saving an open row
        // with Update is left to the caller.
        if (row.isOpen()) {
            wizard::checkFits(sums[Amount]);
            row.SetField(column, vb::Variant(QString::number(wholePounds(sums[Amount]))));
        }
        ++summed;
        for (int after : stepAfter)
            if (after == summed)
                step();
    }
}

} // namespace

std::int64_t wholePounds(vb::Currency amount)
{
    const std::int64_t raw = amount.raw();
    // Division drops the fraction towards zero and the remainder keeps the sign, so a negative
    // amount is rounded by its size: -11.50 gives whole -11 and a rest of exactly half, and as -11
    // is odd it moves away from zero to -12, while -10.50 stays at -10.
    std::int64_t whole = raw / vb::Currency::Scale;
    const std::int64_t rest = raw % vb::Currency::Scale;
    const std::int64_t half = vb::Currency::Scale / 2;
    const std::int64_t away = rest < 0 ? -1 : 1;
    const std::int64_t size = rest < 0 ? -rest : rest;
    if (size > half || (size == half && whole % 2 != 0))
        whole += away;
    return whole;
}

wizard::TransferOutcome transferLand(const jet::Database& db, std::int32_t person,
                                     const wizard::TransferProgress& progress)
{
    try {
        jet::Transaction transaction(db);
        progress(0, Steps);
        wizard::TransferOutcome outcome;
        PageWriter writer(db, person, progress);

        jet::Recordset page1 = wizard::pageRow(db, QStringLiteral("_LP1"), person);
        constexpr int Page1Steps[] = {1, 7};
        writer.putSums(page1, Page1Codes, Page1Steps);
        if (page1.isOpen()) {
            page1.Update();
        } else {
            outcome.unplaced.append(QStringLiteral("Land and property page 1 (the return has no such page)"));
        }
        writer.step();

        jet::Recordset page2 = wizard::pageRow(db, QStringLiteral("_LP2"), person);
        constexpr int Page2Steps[] = {3, 9};
        writer.putSums(page2, Page2Codes, Page2Steps);
        if (page2.isOpen()) {
            page2.Update();
        } else {
            outcome.unplaced.append(QStringLiteral("Land and property page 2 (the return has no such page)"));
        }
        writer.step();
        // Reached only when both pages are done; a missing page doesn't prevent it, but an error
        // on either page does.
        transaction.commit();
        return outcome;
    } catch (const vb::Error& e) {
        // Only vb::Error is turned into a TransferFailure; other exceptions pass through
        // unchanged.
        throw wizard::TransferFailure(QStringLiteral("SaveToForms"), e);
    }
}

} // namespace land

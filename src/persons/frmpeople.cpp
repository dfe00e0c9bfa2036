#include "persons/frmpeople.h"

#include "forms/keys.h"
#include "forms/msgbox.h"
#include "forms/services.h"
#include "forms/twips.h"
#include "jet/recordset.h"
#include "persons/returns.h"
#include "shell/busy.h"
#include "shell/checks.h"
#include "shell/currentperson.h"
#include "shell/formlist.h"
#include "shell/kelbase.h"
#include "shell/mdimain.h"
#include "shell/recordaction.h"
#include "shell/settings.h"
#include "vb/error.h"
#include "vb/numeric.h"
#include "vb/text.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace {

frmPeople* g_people = nullptr;

using forms::toPixels;

// Sizes in twips.
constexpr int FormWidth = 7800;
constexpr int FormHeight = 4800;
constexpr int Margin = 60;
constexpr int ToolbarWidth = 1800;
// The entries of the list read with it: more than the window shows at once in any view.
constexpr int FirstEntries = 64;

// The statuses as the list and its key show them.
struct StatusText
{
    const char* listText;
    const char* keyCaption;
    QColor colour;
};
const StatusText kStatuses[] = {
    {"not started", "Not Started", QColor(0x90, 0x90, 0x90)},
    {"started", "Changed", QColor(0xe0, 0x9a, 0x10)},
    {"completed", "Complete", QColor(0x2e, 0x7d, 0x32)},
};

// A page with a coloured corner: grey not started, amber changed, green complete.
QIcon statusPicture(int status, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size / 16.0;
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), s));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3 * s, 1 * s, 10 * s, 14 * s));
    p.setPen(QPen(QColor(0xb0, 0xb0, 0xb0), s));
    for (int line = 0; line < 3; ++line)
        p.drawLine(QPointF(5 * s, (5 + 3 * line) * s), QPointF(11 * s, (5 + 3 * line) * s));
    p.setPen(Qt::NoPen);
    p.setBrush(kStatuses[status - 1].colour);
    p.drawEllipse(QRectF(8 * s, 8 * s, 7.5 * s, 7.5 * s));
    p.end();
    return QIcon(pixmap);
}

// A person's entry from the list's columns.
forms::ListView::Item personEntry(const vb::Variant& refNo, const vb::Variant& name, const vb::Variant& form,
                                  const vb::Variant& status)
{
    const int s = status.isNull() ? 0 : status.toInteger();
    const bool known = s >= 1 && s <= 3;
    return {.key = QStringLiteral("REF") + QString::number(refNo.toLong()),
            .text = kelbase::vNullToText(name),
            .picture = known ? s : 1,
            .subItems = {form.isNull() ? QString() : form.toString(),
                         known ? QString::fromLatin1(kStatuses[s - 1].listText) : QString()}};
}

} // namespace

frmPeople& frmPeople::instance()
{
    if (!g_people) {
        g_people = new frmPeople();
        g_people->load();
    }
    return *g_people;
}

bool frmPeople::exists()
{
    return g_people != nullptr;
}

void frmPeople::destroyInstance()
{
    if (!g_people)
        return;
    frmPeople* people = g_people;
    g_people = nullptr;
    people->unload();
    delete people;
}

frmPeople::frmPeople()
{
    setObjectName(QStringLiteral("frmPeople"));
    setCaption(QStringLiteral("Open Tax Form"));
    buildControls();
    setFormWidth(FormWidth);
    setFormHeight(FormHeight);
}

void frmPeople::buildControls()
{
    for (int status = 1; status <= 3; ++status) {
        ilsBig.append(statusPicture(status, 32));
        ilsSmall.append(statusPicture(status, 16));
    }
    datPersons = new forms::DataControl(this);
    datPersons->setObjectName(QStringLiteral("datPersons"));
    datPersons->hide();
    datPersons->reposition = [] { kelbase::CurrentPerson::instance().notifyChanged(); };

    lstPersons = new forms::ListView(this);
    lstPersons->setObjectName(QStringLiteral("lstPersons"));
    lstPersons->setLabelEdit(true);
    lstPersons->onClick = [this] { lstPersons_Click(); };
    lstPersons->dblClick = [this] { choosePerson(); };
    lstPersons->keys.keyPress = [this](int& keyAscii) { lstPersons_KeyPress(keyAscii); };
    lstPersons->afterLabelEdit = [this](bool& cancel, const QString& text) {
        lstPersons_AfterLabelEdit(cancel, text);
    };

    picToolbar = new QWidget(this);
    picToolbar->setObjectName(QStringLiteral("picToolbar"));
    picToolbar->setFixedWidth(toPixels(ToolbarWidth));
    auto* bar = new QVBoxLayout(picToolbar);
    bar->setContentsMargins(toPixels(Margin), toPixels(Margin), toPixels(Margin), toPixels(Margin));
    const auto button = [&](const char* name, const char* caption, void (frmPeople::*click)()) {
        auto* b = new forms::PictureButton(QString::fromLatin1(caption), picToolbar);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, click);
        bar->addWidget(b);
        return b;
    };
    cmdClose = button("cmdClose", "&Cancel     ", &frmPeople::cmdClose_Click);
    cmdNext = button("cmdNext", "&Next         ", &frmPeople::choosePerson);
    cmdAdd = button("cmdAdd", "&Add          ", &frmPeople::cmdAdd_Click);
    cmdDelete = button("cmdDelete", "&Delete      ", &frmPeople::cmdDelete_Click);
    bar->addSpacing(toPixels(240));
    auto* key = new QGridLayout();
    for (int i = 0; i < 3; ++i) {
        picKey[std::size_t(i)] = new forms::Label(QString(), picToolbar);
        picKey[std::size_t(i)]->setObjectName(QStringLiteral("picKey_%1").arg(i));
        picKey[std::size_t(i)]->setPixmap(ilsSmall[i].pixmap(16, 16));
        lblKey[std::size_t(i)] = new forms::Label(QString::fromLatin1(kStatuses[i].keyCaption), picToolbar);
        lblKey[std::size_t(i)]->setObjectName(QStringLiteral("lblKey_%1").arg(i));
        key->addWidget(picKey[std::size_t(i)], i, 0);
        key->addWidget(lblKey[std::size_t(i)], i, 1);
    }
    bar->addLayout(key);
    bar->addStretch(1);
}

void frmPeople::applyTooltips()
{
    // Tooltips show at the Beginner level and are cleared at the Expert level, in every window.
    const bool beginner = kelbase::giUserLevel == 1;
    const std::pair<forms::PictureButton*, const char*> tips[] = {
        {cmdClose, "Close the form"},
        {cmdNext, "Edit current tax form"},
        {cmdAdd, "Create a new tax form"},
        {cmdDelete, "Delete current tax form"},
    };
    for (const auto& [b, tip] : tips)
        b->setToolTip(beginner ? QString::fromLatin1(tip) : QString());
}

void frmPeople::formLoad()
{
    kelbase::FormOpened(kelbase::kind::People, this);
    kelbase::CenterForm(this);
    applyTooltips();
    datPersons->setDatabaseName(kelbase::sAddPath(kelbase::gsTaxDataPath, QStringLiteral("Kelodge.mdb")));
    // The list takes its place before its columns are measured from its width.
    formResize();
    SetListView();
    RefreshPersons();
    SetPersonList();
    kelbase::CurrentPerson::instance().attach(&datPersons->recordset());
    if (datPersons->recordset().RecordCount() > 0)
        datPersons->moveFirst();
}

void frmPeople::formActivate()
{
    SetListView();
    // A person is always selected while the list holds one, so that Next and Enter choose without a
    // click: the current person, else the first of the list.
    if (lstPersons->count() > 0 && lstPersons->selectedItem() == 0) {
        selectPerson(kelbase::CurrentPerson::instance().refNo());
        if (lstPersons->selectedItem() == 0)
            lstPersons->setSelectedItem(1);
    }
    if (lstPersons->isEnabled())
        lstPersons->currentView()->setFocus(Qt::OtherFocusReason);
    kelbase::ResetBusy();
}

void frmPeople::formResize()
{
    const int width = scaleWidth() - ToolbarWidth - 2 * Margin;
    const int height = scaleHeight() - 2 * Margin;
    if (width < 0 || height < 0)
        return;
    lstPersons->setGeometry(toPixels(Margin), toPixels(Margin), toPixels(width), toPixels(height));
    picToolbar->setGeometry(toPixels(scaleWidth() - ToolbarWidth), 0, toPixels(ToolbarWidth),
                            toPixels(scaleHeight()));
}

void frmPeople::formQueryUnload(bool& cancel, forms::UnloadMode mode)
{
    // The close box and Alt+F4 leave the window as Cancel does: hidden, its current row kept.
    // Only the end of the program unloads it.
    if (mode == forms::UnloadMode::ControlMenu) {
        cancel = true;
        cmdClose_Click();
    }
}

void frmPeople::formUnload(bool& /*cancel*/)
{
    if (kelbase::CurrentPerson::instance().recordset() == &datPersons->recordset())
        kelbase::CurrentPerson::instance().attach(nullptr);
    kelbase::FormClosed(kelbase::kind::People);
}

void frmPeople::SetListView()
{
    const vb::Variant value(settings::read(settings::SectionView));
    if (!vb::isNumeric(value))
        return;
    double view = -1;
    try {
        view = vb::roundHalfEven(value.toDouble());
    } catch (const vb::Error&) {
        return;
    }
    if (view >= forms::lvw::Icon && view <= forms::lvw::Report)
        lstPersons->setView(int(view));
}

void frmPeople::RefreshPersons()
{
    kelbase::gsSQL = QStringLiteral("select * from PERSONS order by REFNO");
    datPersons->setRecordSource(kelbase::gsSQL);
    datPersons->refresh();
    kelbase::CurrentPerson::instance().notifyChanged();
}

void frmPeople::SetPersonList()
{
    lstPersons->clear();
    lstPersons->clearColumns();
    const int width = forms::toTwips(lstPersons->width());
    lstPersons->addColumn(QStringLiteral("Name"), width / 2);
    lstPersons->addColumn(QStringLiteral("Form"), width / 8, Qt::AlignHCenter);
    lstPersons->addColumn(QStringLiteral("Status"), width / 6);
    lstPersons->setIcons(ilsBig);
    lstPersons->setSmallIcons(ilsSmall);

    // The persons' places in NAME order are read in one statement, the columns of a person's row
    // when the list first shows (or is asked for) the person's entry: a long list costs little more
    // to show than the entries on screen. The first entries, those a window shows at once, are read
    // with the list in one more statement, as the persons stand when it is read.
    kelbase::gsSQL = QStringLiteral("select REFNO, NAME, FORM, STATUS from PERSONS order by NAME");
    m_listRows = kelbase::gdbTax()->OpenRecordset(kelbase::gsSQL);
    const int count = m_listRows.RecordCount();
    cmdNext->setEnabled(count > 0);
    cmdDelete->setEnabled(count > 0);
    lstPersons->setEnabled(count > 0);
    QList<forms::ListView::Item> first;
    try {
        // The fields in the order the text names them.
        for (const QList<vb::Variant>& row : m_listRows.GetRows(std::min(count, FirstEntries)))
            first.append(personEntry(row[0], row[1], row[2], row[3]));
    } catch (const vb::Error&) {
        // Each entry is then read on its own, and one that cannot be read stays empty.
        first.clear();
    }
    lstPersons->setItemSource(count, [this](int item) { return personItem(item); }, first);
}

forms::ListView::Item frmPeople::personItem(int item)
{
    m_listRows.SetAbsolutePosition(item - 1);
    return personEntry(m_listRows.Field(QStringLiteral("REFNO")), m_listRows.Field(QStringLiteral("NAME")),
                       m_listRows.Field(QStringLiteral("FORM")), m_listRows.Field(QStringLiteral("STATUS")));
}

int frmPeople::listPlace(std::int32_t personNo)
{
    // The entry's place is found among the list's rows, without reading every entry.
    if (!m_listRows.isOpen() || m_listRows.RecordCount() == 0)
        return 0;
    m_listRows.FindFirst(QStringLiteral("REFNO = ?"), {vb::Variant(personNo)});
    if (m_listRows.NoMatch() || m_listRows.AbsolutePosition() >= lstPersons->count())
        return 0;
    return m_listRows.AbsolutePosition() + 1;
}

void frmPeople::selectPerson(std::int32_t personNo)
{
    if (const int place = listPlace(personNo))
        lstPersons->setSelectedItem(place);
}

std::int32_t frmPeople::selectedPerson() const
{
    const int item = lstPersons->selectedItem();
    if (item == 0)
        return 0;
    return std::int32_t(vb::val(lstPersons->itemKey(item).mid(3)));
}

// Makes the selected person current; "Person not found." when no row has its number.
bool frmPeople::findSelected()
{
    const std::int32_t person = selectedPerson();
    if (person == 0 || !datPersons->isOpen())
        return false;
    kelbase::gsSQL = QStringLiteral("REFNO = ?");
    datPersons->findFirst(kelbase::gsSQL, {vb::Variant(person)});
    if (!datPersons->recordset().NoMatch())
        return true;
    kelbase::gsMsgTitle = QStringLiteral("Find Person");
    kelbase::gsMsgText = QStringLiteral("Person not found.");
    kelbase::giMsgStyle = forms::mb::OKOnly | forms::mb::Exclamation;
    kelbase::ShowMessage();
    return false;
}

bool frmPeople::takeSelected()
{
    if (selectedPerson() == 0)
        return true;
    try {
        return findSelected();
    } catch (const vb::Error&) {
        return false;
    }
}

void frmPeople::FindPerson()
{
    kelbase::ShowStatus(QString());
    try {
        findSelected();
    } catch (const vb::Error&) {
        // A failing step is skipped; the current person stays what it was.
    }
    kelbase::ClearStatus();
}

void frmPeople::choosePerson()
{
    if (!datPersons->isOpen() || datPersons->recordset().RecordCount() == 0 || selectedPerson() == 0)
        return;
    kelbase::ShowStatus(QString());
    if (!findSelected()) {
        kelbase::ClearStatus();
        return;
    }
    hideForm();
    if (mdiMain* main = mdiMain::instance()) {
        main->SwapLists();
        forms::doEvents();
        main->RefreshSections();
        main->refreshSectionGrid();
        forms::doEvents();
    }
    kelbase::ClearStatus();
}

void frmPeople::lstPersons_KeyPress(int& keyAscii)
{
    // Enter chooses the person and goes on to the list as well.
    if (keyAscii == forms::key::Return)
        choosePerson();
}

void frmPeople::lstPersons_AfterLabelEdit(bool& cancel, const QString& newText)
{
    // The name edited is the selected item's, which the arrow keys may have moved to since the
    // last click.
    if (!takeSelected() || !kelbase::CurrentPerson::instance().hasPerson()) {
        cancel = true;
        return;
    }
    jet::Recordset& rs = datPersons->recordset();
    bool written = false;
    try {
        kelbase::giLastResult = kelbase::vRecordAction(rs, kelbase::rec::Edit);
        if (rs.editMode() != jet::EditMode::None) {
            rs.SetField(QStringLiteral("NAME"), vb::Variant(newText));
            kelbase::giLastResult = kelbase::vRecordAction(rs, kelbase::rec::Update);
            written = rs.editMode() == jet::EditMode::None;
        }
    } catch (const vb::Error&) {
        // A name the database refuses leaves NAME as it was.
    }
    if (rs.editMode() != jet::EditMode::None)
        rs.CancelUpdate();
    // The list keeps showing the name the database holds.
    cancel = !written;
    kelbase::CurrentPerson::instance().notifyChanged();
}

void frmPeople::cmdClose_Click()
{
    // A name still being typed in the list is stored as Enter would store it.
    lstPersons->finishLabelEdit();
    hideForm();
}

void frmPeople::cmdAdd_Click()
{
    hideForm();
    forms::doEvents();
    if (mdiMain* main = mdiMain::instance())
        main->FormAdd();
    forms::doEvents();
    // A cancelled creation with still nobody to choose brings the window back.
    if (datPersons->recordset().RecordCount() == 0)
        showModal();
}

void frmPeople::cmdDelete_Click()
{
    if (!takeSelected())
        return;
    if (mdiMain* main = mdiMain::instance())
        main->FormDelete();
}

namespace persons {

void returnSaved(std::int32_t personNo, bool created)
{
    frmPeople& people = frmPeople::instance();
    people.RefreshPersons();
    jet::Recordset& rs = people.datPersons->recordset();
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        if (rs.Field(QStringLiteral("REFNO")).toLong() == personNo)
            break;
    if (rs.Eof() && created && rs.RecordCount() > 0)
        rs.MoveLast();
    kelbase::CurrentPerson::instance().notifyChanged();
    people.SetPersonList();
    // The saved person's entry is selected, so Next and Enter choose it without a click.
    people.selectPerson(kelbase::CurrentPerson::instance().refNo());
    if (mdiMain* main = mdiMain::instance()) {
        main->SwapLists();
        main->RefreshSections();
    }
}

void deleteCurrentReturn()
{
    jet::Database* db = kelbase::gdbTax();
    if (!db)
        return;
    // The entry's place in the list, before the deletion refills it.
    const int place =
        frmPeople::exists() ? frmPeople::instance().listPlace(kelbase::CurrentPerson::instance().refNo()) : 0;
    if (!FormDeleteCurrentPerson(*db))
        return;
    frmPeople& people = frmPeople::instance();
    people.RefreshPersons();
    jet::Recordset& rs = people.datPersons->recordset();
    if (rs.RecordCount() > 0) {
        rs.MoveLast();
        rs.MoveNext();
    }
    kelbase::CurrentPerson::instance().notifyChanged();
    people.SetPersonList();
    // The entry after the deleted one (or the last) is selected, and the list has the focus, so Enter
    // and Next choose it.
    if (const int count = people.lstPersons->count(); count > 0) {
        people.lstPersons->setSelectedItem(std::clamp(place, 1, count));
        if (people.isVisible() && people.lstPersons->isEnabled())
            people.lstPersons->currentView()->setFocus(Qt::OtherFocusReason);
    }
    if (mdiMain* main = mdiMain::instance())
        main->returnDeleted();
}

void installPersonsWindow()
{
    kelbase::CurrentPerson::instance().setLoader([] { frmPeople::instance(); });
}

} // namespace persons

/*
 * Plays a page of the return against the real section routines, with parts that are just a counter
 * and a row that is rewritten unchanged. Loading finds the row for the current person and, where
 * the form repeats, the current copy; activation then takes the checksum and picks the starting
 * part. Moving past either end saves and closes the page, moves the host's current section and
 * asks the host to open it. The direction passes to the next page through gbMoveBack, so it must
 * be set before that page opens.
 */
#include "testpage.h"

#include "jet/database.h"
#include "shell/busy.h"
#include "shell/currentperson.h"
#include "shell/formlist.h"
#include "shell/kelbase.h"
#include "shell/pageregistry.h"
#include "shell/recordaction.h"
#include "shell/sections.h"
#include "vb/error.h"

TestPage::TestPage(const QString& form, std::int16_t page, int parts)
    : m_form(form), m_page(page), m_parts(parts)
{
    setObjectName(QStringLiteral("frm%1%2").arg(form).arg(page));
    setCaption(QStringLiteral("Test page %1 %2").arg(form).arg(page));
    opened().append(this);
}

QList<TestPage*>& TestPage::opened()
{
    // One list shared by all pages. It is returned by reference because the constructor and
    // formUnload change it.
    static QList<TestPage*> pages;
    return pages;
}

void TestPage::registerAll(const QList<std::pair<QString, std::int16_t>>& except)
{
    const std::pair<const char*, int> parts[] = {{"TR", 8}, {"EP", 2}, {"SS", 2}, {"NR", 2},
                                                 {"LP", 2}, {"CG", 2}, {"SE", 4}, {"FR", 4},
                                                 {"TS", 2}, {"PS", 2}, {"PF", 4}};
    for (const auto& [code, pages] : parts) {
        for (std::int16_t page = 1; page <= pages; ++page) {
            const QString form = QString::fromLatin1(code);
            if (except.contains({form, page}))
                continue;
            // The form and page are captured by value: the factory runs long after these loop
            // variables are gone.
            kelbase::registerPageForm(form, page, [form, page] { return new TestPage(form, page, 2); });
        }
    }
}

bool TestPage::repeats() const
{
    // Decides whether a row is found by person and copy or by person alone. SS, FR and CG repeat
    // on one page only.
    static const QStringList everyPage{QStringLiteral("EP"), QStringLiteral("SE"), QStringLiteral("PS"),
                                       QStringLiteral("PF")};
    return everyPage.contains(m_form) || (m_form == u"SS" && m_page == 2) ||
           (m_form == u"FR" && m_page == 4) || (m_form == u"CG" && m_page == 2);
}

void TestPage::ReadFormData()
{
    m_rs = kelbase::gdbTax()->OpenRecordset(QStringLiteral("_%1%2").arg(m_form).arg(m_page));
    jet::Params keys{vb::Variant(kelbase::CurrentPerson::instance().refNo())};
    if (repeats()) {
        m_rs.SetIndex(QStringLiteral("COPY"));
        // The copy comes from the host, so the host must already stand on the section when the
        // page loads. The key order, person then copy, has to match the index.
        keys.append(vb::Variant(kelbase::sectionHost()->currentSection().copy));
    } else {
        m_rs.SetIndex(QStringLiteral("PERSONNO"));
    }
    m_rs.Seek(QStringLiteral("="), keys);
    m_rowFound = !m_rs.NoMatch();
}

void TestPage::formLoad()
{
    kelbase::FormOpened(kelbase::kind::PageForm, this);
    kelbase::PlacePageForm(this);
    ReadFormData();
}

void TestPage::formActivate()
{
    // Taken before the user can change a box, as later changes are measured against it.
    m_checksum = kelbase::dFormChecksum();
    kelbase::ResetBusy();
    if (kelbase::gbMoveBack == vb::True) {
        m_part = m_parts;
        // Returning here also skips the wizard, which is offered only when the page opens on its
        // first part.
        return;
    }
    if (offersWizard)
        kelbase::AskWizard();
    m_part = 1;
}

void TestPage::formUnload(bool& cancel)
{
    // The question comes first: when the close is refused, the recordset is still open and the
    // page still listed, so it can go on being used.
    if (!kelbase::PageUnloadClose()) {
        cancel = true;
        return;
    }
    m_rs.Close();
    kelbase::FormClosed(kelbase::kind::PageForm);
    opened().removeOne(this);
}

void TestPage::formKeyDown(int& keyCode, int /*shift*/)
{
    kelbase::FormKeys(std::int16_t(keyCode));
}

bool TestPage::WriteFormData()
{
    if (!m_rowFound || !m_rs.isOpen())
        return false;
    bool written = kelbase::vRecordAction(m_rs, kelbase::rec::Edit) == kelbase::rec::Done;
    if (written) {
        // Sets the field to its own value, so the row goes through a real edit and update without
        // its data changing.
        m_rs.SetField(QStringLiteral("PERSONNO"), m_rs.Field(QStringLiteral("PERSONNO")));
        written = kelbase::vRecordAction(m_rs, kelbase::rec::Update) == kelbase::rec::Done;
    }
    // A failed update can leave the edit open; it is dropped so that a later try starts clean.
    if (m_rs.editMode() != jet::EditMode::None)
        m_rs.CancelUpdate();
    if (!written)
        return false;
    ++writes;
    if (!copyLabel.isEmpty())
        kelbase::SetSectionDescription(m_form, kelbase::CurrentPerson::instance().refNo(),
                                       kelbase::sectionHost()->currentSection().copy, copyLabel, 0);
    return true;
}

bool TestPage::queryExit()
{
    return kelbase::PageUnloadClose();
}

void TestPage::moveSection(bool forward)
{
    if (!kelbase::SaveAndClose())
        return;
    // The page has unloaded by now, so from here on only the local host and the argument are used,
    // no members.
    kelbase::SectionHost* host = kelbase::sectionHost();
    if (forward)
        host->sectionMoveNext();
    else
        host->sectionMovePrevious();
    kelbase::gbMoveBack = forward ? vb::False : vb::True;
    host->FormEdit();
}

void TestPage::Move_Next()
{
    if (m_part < m_parts)
        ++m_part;
    else
        moveSection(true);
}

void TestPage::Move_Previous()
{
    if (m_part > 1)
        --m_part;
    else
        moveSection(false);
}

/*
 * Checks, changes and removes the start-up password kept in the PASSWORD column of COMPANY. The
 * functions of namespace password sort a stored value into blank, checkable hash or neither, and
 * the dialog builds its decisions on those three cases. bCheckPassword has to be set before the
 * dialog loads: formLoad chooses the boxes by it, and OK, Cancel and the close box branch on it.
 * One table recordset, m_company, stays open from formLoad to formUnload, and the password is read
 * and written through its current row.
 */
#include "shell/frmpassword.h"

#include "forms/keys.h"
#include "forms/msgbox.h"
#include "forms/services.h"
#include "forms/twips.h"
#include "jet/database.h"
#include "shell/busy.h"
#include "shell/checks.h"
#include "shell/dialogbuttons.h"
#include "shell/formlist.h"
#include "shell/kelbase.h"
#include "shell/startup.h"
#include "vb/text.h"

#include <QGridLayout>
#include <QVBoxLayout>
#include <sodium.h>

namespace password {

namespace {

bool sodiumReady()
{
    // sodium_init gives 0 on the first success, 1 when the library was already set up and -1 on
    // failure, hence the test for 0 or more. The static keeps the first result, so a failure is
    // not tried again in the same run.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

QString storedForm(const QString& password)
{
    if (!sodiumReady())
        vb::raise(vb::err::OutOfMemory);
    const QByteArray bytes = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    // libsodium writes the salt and the cost limits into the text along with the hash, so matches
    // needs no other stored value. A non-zero result usually means that the memory for hashing
    // could not be had, which is why it is raised as OutOfMemory.
    if (crypto_pwhash_str(hash, bytes.constData(), quint64(bytes.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        vb::raise(vb::err::OutOfMemory);
    return QString::fromLatin1(hash);
}

bool isBlank(const QString& stored)
{
    return stored.trimmed().isEmpty();
}

bool isStoredForm(const QString& stored)
{
    // The buffer length counts the terminating NUL, so a real hash text is at least one character
    // shorter than crypto_pwhash_STRBYTES. Only the prefix and the length are tested; a damaged
    // hash can pass here and then fails in matches.
    return stored.startsWith(QLatin1String(crypto_pwhash_argon2id_STRPREFIX)) &&
           stored.size() < int(crypto_pwhash_STRBYTES);
}

bool matches(const QString& stored, const QString& entry)
{
    // The blank case comes first because a blank is no hash: a stored " " accepts an empty entry
    // and refuses "abc".
    if (isBlank(stored))
        return entry.isEmpty();
    // When libsodium cannot start, the answer is a plain mismatch, not an error.
    if (!isStoredForm(stored) || !sodiumReady())
        return false;
    const QByteArray hash = stored.toLatin1();
    const QByteArray bytes = entry.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), bytes.constData(), quint64(bytes.size())) == 0;
}

} // namespace password

namespace {

using forms::toPixels;

// The advice works because isBlank takes a single blank as no password. Keep the two in step.
const QString kForgotten = QStringLiteral(
    "The start-up password of this installation is not in a form Lodgeon can check, so it counts as "
    "forgotten and no password can be accepted.\n\n"
    "The administrator of the installation can remove it: with the program closed, set the PASSWORD "
    "column of the one row of table COMPANY in TaxData/Kelodge.mdb to a single blank, for example with\n"
    "    sqlite3 Kelodge.mdb \"UPDATE COMPANY SET PASSWORD = ' '\"\n"
    "The next start then asks for no password.");

} // namespace

frmPassword::frmPassword(QWidget* parent) : forms::Form(parent)
{
    setObjectName(QStringLiteral("frmPassword"));
    setCaption(QStringLiteral("Password"));
    auto* outer = new QVBoxLayout(this);
    fraPass = new forms::Frame(QString(), this);
    fraPass->setObjectName(QStringLiteral("fraPass"));
    auto* grid = new QGridLayout(fraPass);
    lblOldPass = new forms::Label(QStringLiteral("Enter &Old Password"), fraPass);
    lblOldPass->setObjectName(QStringLiteral("lblOldPass"));
    txtOldPass = new forms::Kit<QLineEdit>(fraPass);
    txtOldPass->setObjectName(QStringLiteral("txtOldPass"));
    bindBox(txtOldPass);
    grid->addWidget(lblOldPass, 0, 0);
    grid->addWidget(txtOldPass, 0, 1);
    const QString captions[] = {QStringLiteral("Enter &New Password"),
                                QStringLiteral("&Repeat New Password")};
    for (int i = 0; i < 2; ++i) {
        lblNewPass[std::size_t(i)] = new forms::Label(captions[i], fraPass);
        lblNewPass[std::size_t(i)]->setObjectName(QStringLiteral("lblNewPass%1").arg(i));
        auto* box = txtNewPass.add(i, new forms::Kit<QLineEdit>(fraPass));
        box->setObjectName(QStringLiteral("txtNewPass%1").arg(i));
        bindBox(box);
        grid->addWidget(lblNewPass[std::size_t(i)], i + 1, 0);
        grid->addWidget(box, i + 1, 1);
    }
    // With a buddy set, the letter after & in a label's caption moves the focus to its box.
    lblOldPass->setBuddy(txtOldPass);
    lblNewPass[0]->setBuddy(txtNewPass[0]);
    lblNewPass[1]->setBuddy(txtNewPass[1]);
    outer->addWidget(fraPass);
    outer->addLayout(kelbase::okCancelRow(this, cmdOK, cmdCancel));
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    setFixedWidth(toPixels(5400));
    // The dialog takes the size its controls need.
    adjustSize();
}

frmPassword::~frmPassword() = default;

void frmPassword::bindBox(forms::Kit<QLineEdit>* box)
{
    box->setEchoMode(QLineEdit::Password);
    // Selecting the whole text lets a new entry replace a refused one without deleting it first.
    box->focusEvents.gotFocus = [box] { box->selectAll(); };
    // Enter moves on to the next box as Tab does; in the last box shown it is OK, the default
    // button, so that it never only moves the focus onto the button.
    box->keys.keyPress = [this, box](int& keyAscii) {
        if (keyAscii != forms::key::Return)
            return;
        keyAscii = 0;
        // isVisibleTo asks whether the box was hidden within this dialog, whatever the state of
        // the dialog itself. With the repeat box hidden the last box is txtNewPass 0, otherwise it
        // is txtNewPass 1.
        const bool last = txtNewPass[1]->isVisibleTo(this) ? box == txtNewPass[1] : box == txtNewPass[0];
        if (last)
            cmdOK->click();
        else
            focusNextChild();
    };
}

void frmPassword::run(bool checkPassword)
{
    // The dialog lives on the stack, so it and its recordset last only for this call. The mode is
    // set before showModal because loading reads it; the hourglass set here is taken back by
    // formActivate.
    frmPassword dialog;
    dialog.bCheckPassword = checkPassword;
    kelbase::SetHourglass();
    dialog.showModal();
    dialog.unload();
}

void frmPassword::formLoad()
{
    kelbase::CenterForm(this);
    kelbase::FormOpened(kelbase::kind::Password, this);
    // Needs an open tax database and a row in COMPANY. The recordset stays on that row, which
    // storedPassword and changePassword rely on.
    m_company = kelbase::gdbTax()->OpenRecordset(QStringLiteral("COMPANY"), jet::RecordsetType::Table);
    m_company.MoveFirst();
    // A Null is replaced by the single blank that changePassword also writes for no password.
    if (m_company.Field(QStringLiteral("PASSWORD")).isNull()) {
        kelbase::ShowStatus(QString());
        m_company.Edit();
        m_company.SetField(QStringLiteral("PASSWORD"), vb::Variant(QStringLiteral(" ")));
        m_company.Update();
        kelbase::ClearStatus();
    }
    // The single-box layout needs both check mode and a password that is set. With a stored hash,
    // check mode shows one box and change mode shows three.
    const bool checking = bCheckPassword && !password::isBlank(storedPassword());
    lblOldPass->setVisible(!checking);
    txtOldPass->setVisible(!checking);
    lblNewPass[1]->setVisible(!checking);
    txtNewPass[1]->setVisible(!checking);
    if (checking)
        lblNewPass[0]->setCaption(QStringLiteral("Enter Password"));
    // The constructor sized the dialog for three rows; hidden rows would otherwise leave a gap.
    adjustSize();
}

void frmPassword::formActivate()
{
    kelbase::ResetBusy();
}

QString frmPassword::storedPassword() const
{
    // Null becomes an empty text, which isBlank counts as no password. The field is read afresh on
    // each call, so a change made through m_company is seen.
    return m_company.Field(QStringLiteral("PASSWORD")).isNull()
               ? QString()
               : m_company.Field(QStringLiteral("PASSWORD")).toString();
}

void frmPassword::refuse(const QString& text)
{
    // The title is not set here: checkEntry and changePassword put theirs in gsMsgTitle before
    // they can refuse anything.
    forms::beep();
    kelbase::gsMsgText = text;
    kelbase::giMsgStyle = forms::mb::Critical;
    kelbase::ShowMessage();
}

// A value that is neither blank nor a hash of ours can never be matched: say so and how it is reset.
bool frmPassword::refuseForgotten()
{
    // True means that the message has been shown and the caller must stop. A stored "abc", neither
    // blank nor a hash, ends up here.
    const QString stored = storedPassword();
    if (password::isBlank(stored) || password::isStoredForm(stored))
        return false;
    refuse(kForgotten);
    return true;
}

void frmPassword::cmdOK_Click()
{
    if (bCheckPassword)
        checkEntry();
    else
        changePassword();
}

void frmPassword::checkEntry()
{
    kelbase::gsMsgTitle = QStringLiteral("Check Password");
    if (refuseForgotten())
        return;
    // The entry counts as typed: a blank in front is part of it.
    if (!password::matches(storedPassword(), txtNewPass[0]->text())) {
        refuse(QStringLiteral("Password incorrect."));
        return;
    }
    // Unloading is the sign of success: it ends the modal showing, and run returns to its caller.
    // A refused entry leaves the dialog open for another try.
    unload();
}

void frmPassword::changePassword()
{
    kelbase::gsMsgTitle = QStringLiteral("Change Password");
    if (refuseForgotten())
        return;
    QString message;
    // The old entry is trimmed because new passwords are trimmed before they are stored. With no
    // password set, the box may be empty or hold only blanks.
    if (!password::matches(storedPassword(), vb::trim(txtOldPass->text())))
        message = QStringLiteral("Old password does not match.");
    // This test comes second and overwrites the first message, so when both fail the user reads
    // only about the new passwords. The boxes are compared untrimmed: "abc" and "abc " count as
    // different.
    if (txtNewPass[0]->text() != txtNewPass[1]->text())
        message = QStringLiteral("New passwords not the same. Please re-enter.");
    if (!message.isEmpty()) {
        refuse(message);
        return;
    }
    kelbase::ShowStatus(QString());
    // Trimming makes an entry of blanks empty, and an empty entry is stored as " ", which removes
    // the password.
    txtNewPass[0]->setText(vb::trim(txtNewPass[0]->text()));
    const QString typed = txtNewPass[0]->text();
    // Hashing can raise too, so it stands inside the try but ahead of Edit: a failure there leaves
    // no edit to cancel, while a later one may, hence the test of editMode in the handler.
    try {
        const QString stored = typed.isEmpty() ? QStringLiteral(" ") : password::storedForm(typed);
        m_company.Edit();
        m_company.SetField(QStringLiteral("PASSWORD"), vb::Variant(stored));
        m_company.Update();
    } catch (const vb::Error& error) {
        // The row stays as it was and the old password stays in force; the dialog stays open.
        if (m_company.editMode() != jet::EditMode::None)
            m_company.CancelUpdate();
        // Balances the ShowStatus above on the failure path; the success path has its own call.
        kelbase::ClearStatus();
        kelbase::gsMsgText = QStringLiteral("The password could not be changed, and the old password "
                                            "stays in force:\n") +
                             QString::number(error.number()) + QStringLiteral(" - ") + error.description();
        kelbase::giMsgStyle = forms::mb::Critical;
        kelbase::ShowMessage();
        return;
    }
    kelbase::ClearStatus();
    unload();
}

void frmPassword::cmdCancel_Click()
{
    if (bCheckPassword) {
        kelbase::ExitProgram(0);
        // Returning without unload matters: an unload here would let run return as if the right
        // password had been given.
        return;
    }
    unload();
}

void frmPassword::formQueryUnload(bool& cancel, forms::UnloadMode mode)
{
    // Only the close box is handled here; other ways of unloading pass unchanged.
    if (mode != forms::UnloadMode::ControlMenu)
        return;
    // The close box is Cancel: in check mode the program ends.
    if (bCheckPassword)
        kelbase::ExitProgram(0);
    cancel = false;
}

void frmPassword::formUnload(bool& /*cancel*/)
{
    // The recordset may not be open if formLoad failed before or while opening it.
    if (m_company.isOpen())
        m_company.Close();
    kelbase::FormClosed(kelbase::kind::Password);
}

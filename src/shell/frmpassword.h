// frmPassword, "Password": the start-up password. In check mode (bCheckPassword True, at start-up)
// it lets the program go on only after the right password; Cancel ends the program. In change mode
// (the Tools menu) it sets, changes or removes the password. The password lives in the single
// COMPANY row as a salted Argon2id hash, never as itself; a single blank means no password.
#pragma once

#include "forms/buttons.h"
#include "forms/control.h"
#include "forms/form.h"
#include "forms/panels.h"
#include "jet/recordset.h"

#include <QLineEdit>
#include <array>

namespace password {

// The stored form of a password: an Argon2id hash with a fresh random salt each time
// (crypto_pwhash_str), as text.
QString storedForm(const QString& password);
// Whether a PASSWORD value is blank (no password set): Null, empty or only blanks.
bool isBlank(const QString& stored);
// Whether a PASSWORD value is in the stored form (a hash this program can check).
bool isStoredForm(const QString& stored);
// Whether `entry` is the password of the stored value: an empty entry matches a blank value; any
// entry matches a stored hash only when hashing it with the stored salt gives the stored hash. A
// value that is neither blank nor a stored hash (a forgotten password) matches nothing.
bool matches(const QString& stored, const QString& entry);

} // namespace password

class frmPassword : public forms::Form
{
public:
    explicit frmPassword(QWidget* parent = nullptr);
    ~frmPassword() override;

    // True for the start-up check, False for changing the password. Set before showing the dialog.
    bool bCheckPassword = false;

    forms::Frame* fraPass = nullptr;
    forms::Label* lblOldPass = nullptr;
    forms::Kit<QLineEdit>* txtOldPass = nullptr;
    std::array<forms::Label*, 2> lblNewPass{};
    forms::ControlArray<forms::Kit<QLineEdit>> txtNewPass;
    forms::PictureButton* cmdOK = nullptr;
    forms::PictureButton* cmdCancel = nullptr;

    void cmdOK_Click();
    void cmdCancel_Click();

    // Shows the dialog modal in the given mode and unloads it afterwards. In check mode it returns
    // only after the right password (the program has ended otherwise).
    static void run(bool checkPassword);

protected:
    void formLoad() override;
    void formActivate() override;
    void formQueryUnload(bool& cancel, forms::UnloadMode mode) override;
    void formUnload(bool& cancel) override;

private:
    void bindBox(forms::Kit<QLineEdit>* box);
    QString storedPassword() const;
    void refuse(const QString& text);
    bool refuseForgotten();
    void checkEntry();
    void changePassword();

    jet::Recordset m_company;
};

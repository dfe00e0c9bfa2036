// frmMDBUtil, Keldbfix's one window: a tool bar with Repair, Compact and Exit, the chosen file's
// name and a status line. Repair and Compact each ask for a database file and work on it.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;

namespace repair {

class frmMDBUtil : public QWidget
{
    Q_OBJECT

public:
    explicit frmMDBUtil(QWidget* parent = nullptr);

    // The file-open dialog: returns the chosen path, or raises error 32755 on Cancel. Tests put
    // their own in its place.
    using FileChooser = std::function<QString(QWidget* owner, const QString& filter)>;
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

    // The dialog's filter: the program's own database files.
    static QString databaseFilter();

    QWidget* picToolbar;
    QToolButton* cmdRepair;
    QToolButton* cmdCompact;
    QToolButton* cmdExit;
    std::array<QLabel*, 2> lblRepair;
    QLineEdit* txtFileName;
    QLineEdit* txtMessage;

    void cmdRepair_Click();
    void cmdCompact_Click();
    void cmdExit_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    using Work = std::function<QString(const QString& path)>;
    void runOnChosenFile(const QString& status, const Work& work);
    void quietEnd();
    void Form_Load();

    FileChooser m_chooseFile;
    bool m_loaded = false;
};

} // namespace repair

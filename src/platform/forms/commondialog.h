// The common dialog control: help (HelpFile, HelpCommand, HelpKey, HelpContext), printer setup and
// file open, each started by its Action number or its Show method.
#pragma once

#include <QString>

class QWidget;

namespace forms {

namespace cdlaction {
inline constexpr int Open = 1;
inline constexpr int Printer = 5;
inline constexpr int Help = 6;
} // namespace cdlaction

// With CancelError set, Cancel in a dialog raises this run-time error.
inline constexpr int CdlCancel = 32755;

class CommonDialog
{
public:
    explicit CommonDialog(QWidget* owner = nullptr) : m_owner(owner) {}

    QString helpFile;
    int helpCommand = 0;
    QString helpKey;
    int helpContext = 0;

    QString dialogTitle;
    // "Databases (*.mdb)|*.mdb|All files (*.*)|*.*", as the old platform wrote filters.
    QString filter;
    QString initDir;
    QString fileName;
    bool cancelError = false;
    // The printer setup dialog opens on this printer (empty: the system's default) and, confirmed,
    // leaves the printer chosen here.
    QString printerName;

    // Action: 1 file open, 5 printer setup, 6 help. Another number raises error 380.
    void setAction(int action);

    // ShowOpen: true when a file was chosen (fileName holds it). Cancel keeps fileName.
    bool showOpen();
    // ShowPrinter: the printer setup dialog; true when confirmed (printerName then holds the choice).
    bool showPrinter();
    // ShowHelp: hands helpFile, helpCommand, helpKey and helpContext to the help engine.
    void showHelp();

private:
    bool cancelled();
    QWidget* m_owner;
};

} // namespace forms

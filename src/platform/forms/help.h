// The help call of the common dialog. The program's help engine installs the handler; the common
// dialog's ShowHelp (Action 6) hands it the help file, the command and the keyword or context id.
#pragma once

#include <QString>
#include <functional>

namespace forms {

// HelpCommand values.
namespace helpcmd {
inline constexpr int Context = 1;
inline constexpr int Quit = 2;
inline constexpr int Contents = 3;
inline constexpr int ContextPopup = 8;
inline constexpr int Key = 257;
inline constexpr int PartialKey = 261;
} // namespace helpcmd

struct HelpRequest
{
    QString file;    // full path of the help file
    int command = 0; // helpcmd
    QString key;     // for Key and PartialKey
    int context = 0; // for Context and ContextPopup
};

using HelpHandler = std::function<void(const HelpRequest&)>;
HelpHandler setHelpHandler(HelpHandler handler);

// Passes the request to the installed handler; without one, nothing happens.
void showHelp(const HelpRequest& request);

} // namespace forms

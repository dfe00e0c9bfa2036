#include "shell/kelbase.h"

#include "forms/msgbox.h"

namespace kelbase {

std::int16_t ShowMessage()
{
    giMsgAnswer = std::int16_t(forms::msgBox(gsMsgText, giMsgStyle, gsMsgTitle));
    return giMsgAnswer;
}

} // namespace kelbase

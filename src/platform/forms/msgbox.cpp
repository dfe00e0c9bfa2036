#include "forms/msgbox.h"

#include "forms/modal.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace forms {

namespace {

MessageHandler& handlerSlot()
{
    static MessageHandler handler;
    return handler;
}

// Pixels of a title bar that are not the title: the window's icon and up to three frame buttons.
constexpr int TitleBarFrameRoom = 130;

struct ButtonChoice
{
    QMessageBox::StandardButton button;
    int answer;
};

QList<ButtonChoice> buttonsFor(int style)
{
    using B = QMessageBox;
    switch (style & 7) {
    case mb::OKCancel:
        return {{B::Ok, answer::OK}, {B::Cancel, answer::Cancel}};
    case mb::AbortRetryIgnore:
        return {{B::Abort, answer::Abort}, {B::Retry, answer::Retry}, {B::Ignore, answer::Ignore}};
    case mb::YesNoCancel:
        return {{B::Yes, answer::Yes}, {B::No, answer::No}, {B::Cancel, answer::Cancel}};
    case mb::YesNo:
        return {{B::Yes, answer::Yes}, {B::No, answer::No}};
    case mb::RetryCancel:
        return {{B::Retry, answer::Retry}, {B::Cancel, answer::Cancel}};
    default:
        return {{B::Ok, answer::OK}};
    }
}

QMessageBox::Icon iconFor(int style)
{
    switch (style & 0x70) {
    case mb::Critical:
        return QMessageBox::Critical;
    case mb::Question:
        return QMessageBox::Question;
    case mb::Exclamation:
        return QMessageBox::Warning;
    case mb::Information:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

int fallbackAnswer(const QList<ButtonChoice>& choices)
{
    for (const int wanted : {answer::Cancel, answer::No})
        for (const ButtonChoice& choice : choices)
            if (choice.answer == wanted)
                return wanted;
    return choices.size() == 1 ? choices.front().answer : answer::Abort;
}

// Keeps the box at least as wide as its title needs in the frame's title bar (drawn in a bold
// face by most window managers, beside the window's icon and its frame buttons).
void makeRoomForTitle(QMessageBox& box, const QString& title)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    QFont font = box.font();
    font.setBold(true);
    const int width = QFontMetrics(font).horizontalAdvance(title) + TitleBarFrameRoom;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

int showWindow(const MessageRequest& request)
{
    QMessageBox box(QApplication::activeWindow());
    const QString title = request.title.isEmpty() ? QApplication::applicationName() : request.title;
    box.setWindowTitle(title);
    box.setText(request.text);
    box.setIcon(iconFor(request.style));
    // After the icon: setting it lays the box out afresh.
    makeRoomForTitle(box, title);
    const QList<ButtonChoice> choices = buttonsFor(request.style);
    for (const ButtonChoice& choice : choices)
        box.addButton(choice.button);
    const int defaultIndex = (request.style & mb::DefaultButton3)   ? 2
                             : (request.style & mb::DefaultButton2) ? 1
                                                                    : 0;
    if (defaultIndex < choices.size())
        box.setDefaultButton(choices[defaultIndex].button);
    // Esc and the close box answer Cancel where there is one, else the only button. A box with
    // Yes and No, or Abort, Retry and Ignore, has no close box, as on the old platform; should it
    // be closed all the same, it answers No (or Abort), never the first button.
    const int fallback = fallbackAnswer(choices);
    for (const ButtonChoice& choice : choices)
        if (choice.answer == fallback && (fallback == answer::Cancel || choices.size() == 1))
            box.setEscapeButton(choice.button);
    if (fallback != answer::Cancel && choices.size() > 1)
        box.setWindowFlag(Qt::WindowCloseButtonHint, false);
    runModal(&box);
    const auto clicked = box.standardButton(box.clickedButton());
    for (const ButtonChoice& choice : choices)
        if (choice.button == clicked)
            return choice.answer;
    return fallback;
}

} // namespace

int msgBox(const QString& text, int style, const QString& title)
{
    const MessageRequest request{text, style, title};
    if (handlerSlot())
        return handlerSlot()(request);
    return showWindow(request);
}

MessageHandler setMessageHandler(MessageHandler handler)
{
    MessageHandler previous = std::move(handlerSlot());
    handlerSlot() = std::move(handler);
    return previous;
}

} // namespace forms

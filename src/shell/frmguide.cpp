#include "shell/frmguide.h"

#include "forms/msgbox.h"
#include "forms/services.h"
#include "forms/twips.h"
#include "shell/busy.h"
#include "shell/formlist.h"
#include "shell/kelbase.h"
#include "shell/reports.h"
#include "vb/error.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <array>

namespace {

constexpr std::int16_t LastTopic = 12;

constexpr const char* kSupplementQuestion = " Will you need to fill in these pages?";

// A topic: its text file and its question (none for topic 0).
struct Topic
{
    const char* file;
    const char* question;
};

constexpr std::array<Topic, LastTopic + 1> kTopics{{
    {"tr.rtf", nullptr},
    {"q1.rtf", kSupplementQuestion},
    {"q2.rtf", kSupplementQuestion},
    {"q3.rtf", kSupplementQuestion},
    // Both partnership supplements share one text.
    {"q4.rtf", kSupplementQuestion},
    {"q4.rtf", kSupplementQuestion},
    {"q5.rtf", kSupplementQuestion},
    {"q6.rtf", kSupplementQuestion},
    {"q7.rtf", kSupplementQuestion},
    {"q8.rtf", kSupplementQuestion},
    {"q9.rtf", kSupplementQuestion},
    {"se1_1.rtf", "Turnover greater than \u00A315,000"},
    {"se1_2.rtf", "Important: Yes or No"},
}};

QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

bool validTopic(std::int16_t topic)
{
    return topic >= 0 && topic <= LastTopic;
}

// A loaded window of the program by its name, top-level or inside the main window.
forms::Form* loadedWindow(const QString& name)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* form =
            top->objectName() == name ? qobject_cast<forms::Form*>(top) : top->findChild<forms::Form*>(name);
        if (form && form->isLoaded())
            return form;
    }
    return nullptr;
}

// Sets tick box `box` of the array `array` on the window, when both are there; its click handling
// runs in its own window.
void setTick(const char* window, const char* array, int box, int value)
{
    forms::Form* form = loadedWindow(u8(window));
    if (!form)
        return;
    // Page forms name their ticks "chkMain(3)", the return details dialog "chkSupple7".
    const QString element = QString::number(box);
    auto* tick = dynamic_cast<forms::CheckBox*>(
        form->findChild<QCheckBox*>(u8(array) + QLatin1Char('(') + element + QLatin1Char(')')));
    if (!tick)
        tick = dynamic_cast<forms::CheckBox*>(form->findChild<QCheckBox*>(u8(array) + element));
    if (tick)
        tick->setValue(value);
}

// The guide lives as long as the program; it is never deleted, so it never outlives the
// application object in a destructor.
QPointer<frmGuide>& guideHolder()
{
    static QPointer<frmGuide> guide;
    return guide;
}

} // namespace

frmGuide::frmGuide(QWidget* parent) : forms::Form(parent)
{
    using forms::toPixels;
    setObjectName(u8("frmGuide"));
    setCaption(u8("Lodgeon Guide"));
    setFixedSize(toPixels(4755 + 1170), toPixels(2808));

    lblQuestion = new forms::Label(u8(kSupplementQuestion), this);
    lblQuestion->setObjectName(u8("lblQuestion"));
    lblQuestion->setGeometry(toPixels(60), toPixels(60), toPixels(4635), toPixels(375));
    QFont bold = lblQuestion->font();
    bold.setBold(true);
    lblQuestion->setFont(bold);

    rtbInstruction = new forms::RichTextBox(this);
    rtbInstruction->setObjectName(u8("rtbInstruction"));
    rtbInstruction->setGeometry(toPixels(60), toPixels(540), toPixels(4635), toPixels(2175));
    rtbInstruction->setLocked(true);
    rtbInstruction->focusEvents.gotFocus = [this] { cmdOK[0]->setFocus(); };

    picContainer = new forms::Kit<QFrame>(this);
    picContainer->setObjectName(u8("picContainer"));
    picContainer->setGeometry(toPixels(4755), 0, toPixels(1170), toPixels(2808));
    picContainer->keys.keyPress = [this](int& keyAscii) { AnswerKey(keyAscii); };
    const char* const captions[] = {"&OK", "&No"};
    for (int i = 0; i < 2; ++i) {
        auto* button = cmdOK.add(i, new forms::PictureButton(u8(captions[i]), picContainer));
        button->setObjectName(QStringLiteral("cmdOK%1").arg(i));
        button->setGeometry(toPixels(60), toPixels(i == 0 ? 60 : 480), toPixels(975), toPixels(375));
    }
    cmdOK.bind([this](forms::PictureButton& button, int index) {
        button.onClick = [this, index] { cmdOK_Click(index); };
        button.keys.keyPress = [this](int& keyAscii) { AnswerKey(keyAscii); };
    });
}

frmGuide::~frmGuide() = default;

frmGuide& frmGuide::instance()
{
    if (!guideHolder())
        guideHolder() = new frmGuide;
    return *guideHolder();
}

void frmGuide::install()
{
    kelbase::setGuideWindow([] { instance().showModal(); });
}

void frmGuide::formLoad()
{
    kelbase::FormOpened(kelbase::kind::Guide, this);
    kelbase::CenterForm(this);
}

void frmGuide::formActivate()
{
    forms::doEvents();
    LoadTopic(kelbase::giGuideTopic);
    kelbase::ResetBusy();
}

void frmGuide::formQueryUnload(bool& cancel, forms::UnloadMode mode)
{
    // The close box puts the guide away without an answer; it stays loaded for the next topic.
    if (mode == forms::UnloadMode::ControlMenu) {
        cancel = true;
        hideForm();
    }
}

void frmGuide::formUnload(bool& /*cancel*/)
{
    kelbase::FormClosed(kelbase::kind::Guide);
}

void frmGuide::SetButtonMode(std::int16_t mode)
{
    if (mode == ModeOK) {
        cmdOK[0]->setCaption(u8("&OK"));
        cmdOK[1]->hide();
    } else {
        cmdOK[0]->setCaption(u8("&Yes"));
        cmdOK[1]->show();
    }
}

void frmGuide::LoadTopic(std::int16_t topic)
{
    if (!validTopic(topic))
        return;
    const Topic& t = kTopics[static_cast<std::size_t>(topic)];
    SetButtonMode(topic == 0 ? ModeOK : ModeYesNo);
    const QString file = kelbase::sAddPath(kelbase::gsRTFPath, u8(t.file));
    try {
        rtbInstruction->loadFile(file);
    } catch (const vb::Error& e) {
        // The new question must not stand over the previous topic's text.
        rtbInstruction->setPlainText(QString());
        forms::msgBox(u8("Error Number ") + QString::number(e.number()) + u8(" has occured") + u8("\n\nFile: ") +
                          file,
                      forms::mb::OKOnly);
    }
    if (!t.question) {
        lblQuestion->hide();
        return;
    }
    lblQuestion->setCaption(u8(t.question));
    lblQuestion->show();
}

void frmGuide::SaveAnswer(int index)
{
    const std::int16_t topic = kelbase::giGuideTopic;
    const int value = index == 0 ? 1 : 0;
    if (topic >= 1 && topic <= 10) {
        setTick("frmCreateNew", "chkSupple", topic, value);
    } else if (topic == 11) {
        setTick("frmSE1", "chkMain", 3, value);
    } else if (topic == 12) {
        // The two answers exclude each other: the box that goes off goes off first.
        setTick("frmSE3", "chkMain", index == 0 ? 1 : 0, 0);
        setTick("frmSE3", "chkMain", index == 0 ? 0 : 1, 1);
    }
    hideForm();
}

void frmGuide::cmdOK_Click(int index)
{
    SaveAnswer(index);
}

void frmGuide::AnswerKey(int& keyAscii)
{
    const QChar c = QChar(keyAscii).toUpper();
    if (c == QLatin1Char('Y') || (c == QLatin1Char('O') && cmdOK[0]->caption() == u8("&OK"))) {
        keyAscii = 0;
        cmdOK_Click(0);
    } else if (c == QLatin1Char('N')) {
        keyAscii = 0;
        cmdOK_Click(1);
    }
}

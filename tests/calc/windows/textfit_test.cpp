// The sheets' texts in their places: every line text, the coding-out tick box and the tab captions
// of each calculator show whole at the largest type size that fits them, the first window made and
// every later one alike (the sizes found are kept between windows).
#include "calc/windows/frmtaxboth.h"
#include "calc/windows/frmtaxcalc.h"
#include "calc/windows/frmtaxgain.h"
#include "calc/windows/frmtaxlump.h"

#include <QCheckBox>
#include <QLabel>
#include <QTabBar>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace {

constexpr qreal TextFitStart = 8.25; // the sheets' type size
constexpr qreal TextFitFloor = 6.5;  // no text steps below it
constexpr qreal TextFitStep = 0.25;

// Whether the widget's text would show whole in its place at this type size.
bool fitsAt(QWidget* widget, qreal points)
{
    auto* label = qobject_cast<QLabel*>(widget);
    std::unique_ptr<QWidget> probe;
    if (label) {
        auto* copy = new QLabel(label->text());
        copy->setTextFormat(label->textFormat());
        copy->setWordWrap(label->wordWrap());
        probe.reset(copy);
    } else {
        probe = std::make_unique<QCheckBox>(qobject_cast<QCheckBox*>(widget)->text());
    }
    QFont font = widget->font();
    font.setPointSizeF(points);
    probe->setFont(font);
    probe->resize(widget->size());
    if (label && label->wordWrap())
        return probe->heightForWidth(widget->width()) <= widget->height();
    return probe->sizeHint().width() <= widget->width();
}

// Each text of the window by its name, with the type size it shows in.
std::map<QString, qreal> textSizes(QWidget* window)
{
    std::map<QString, qreal> sizes;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (name.startsWith(QStringLiteral("lblCalc(")) || name.startsWith(QStringLiteral("lblSign(")) ||
            name == QStringLiteral("chkCode"))
            sizes[name] = w->font().pointSizeF();
    }
    return sizes;
}

struct TextFitCase
{
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
};

void PrintTo(const TextFitCase& c, std::ostream* out)
{
    *out << c.name;
}

const TextFitCase kTextFitCases[] = {
    {"standard", [] { return std::make_unique<frmTaxCalc>(); }},
    {"gains", [] { return std::make_unique<frmTaxGain>(); }},
    {"lump sums and gains", [] { return std::make_unique<frmTaxBoth>(); }},
    {"lump sums", [] { return std::make_unique<frmTaxLump>(); }},
};

class TextFitCases : public ::testing::TestWithParam<TextFitCase>
{
};

TEST_P(TextFitCases, EveryTextShowsWholeAtTheLargestSizeThatFitsInEveryWindow)
{
    const std::unique_ptr<QWidget> first = GetParam().make();
    const std::map<QString, qreal> firstSizes = textSizes(first.get());
    ASSERT_GT(firstSizes.size(), 20u);
    const std::unique_ptr<QWidget> second = GetParam().make();
    EXPECT_EQ(textSizes(second.get()), firstSizes);

    int smaller = 0;
    for (QWidget* w : second->findChildren<QWidget*>()) {
        const auto size = firstSizes.find(w->objectName());
        if (size == firstSizes.end())
            continue;
        const qreal points = w->font().pointSizeF();
        SCOPED_TRACE(w->objectName().toStdString());
        if (points > TextFitFloor) {
            EXPECT_TRUE(fitsAt(w, points)) << "cut off at " << points << " points";
        }
        if (points < TextFitStart) {
            ++smaller;
            EXPECT_FALSE(fitsAt(w, points + TextFitStep)) << "fits at " << points + TextFitStep << " points too";
        }
    }
    // Some texts are too long for the sheets' type: the check above has something to check.
    EXPECT_GT(smaller, 0);
}

// The tab captions: the margins and type found for the first window serve the later ones, and
// every caption shows whole on the strip in both.
TEST_P(TextFitCases, EveryTabCaptionShowsWholeInEveryWindow)
{
    const std::unique_ptr<QWidget> first = GetParam().make();
    const std::unique_ptr<QWidget> second = GetParam().make();
    const QTabBar* firstBar = first->findChild<QTabBar*>();
    const QTabBar* bar = second->findChild<QTabBar*>();
    ASSERT_TRUE(firstBar && bar);
    EXPECT_EQ(bar->styleSheet(), firstBar->styleSheet());
    EXPECT_EQ(bar->font(), firstBar->font());
    // The windows are not shown, so the bar is not laid out yet: the room its tabs ask for is
    // what decides whether they show whole once it is.
    for (const QTabBar* shown : {firstBar, bar}) {
        ASSERT_GE(shown->count(), 5);
        EXPECT_FALSE(shown->usesScrollButtons());
        EXPECT_LE(shown->sizeHint().width(), shown->parentWidget()->width());
    }
}

INSTANTIATE_TEST_SUITE_P(Calculators, TextFitCases, ::testing::ValuesIn(kTextFitCases));

} // namespace

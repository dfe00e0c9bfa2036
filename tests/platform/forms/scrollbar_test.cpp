// A scroll bar painted in bands looks as the style paints it whole, in every state a list's scroll
// bar is seen in.
#include "forms/scrollbar.h"

#include <QImage>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

// Builds two vertical scroll bars from one BarState, one left to the style and one handed to
// forms::paintInBands, and requires their grabbed pictures to be equal pixel for pixel. makeBar
// turns a state into a bar, and the parameterised test runs once for each state in the list at the
// end. A state with the handle held comes back from makeBar with the mouse button still down, so
// the test lets go of both bars after comparing them.
struct BarState
{
    const char* name;
    int height;
    int value;
    bool enabled;
    bool handlePressed;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BarState; a failure then names the state instead of dumping its bytes.
void PrintTo(const BarState& state, std::ostream* os)
{
    *os << state.name;
}

class BandedScrollBar : public ::testing::TestWithParam<BarState>
{
};

std::unique_ptr<QScrollBar> makeBar(const BarState& state, bool banded)
{
    auto bar = std::make_unique<QScrollBar>(Qt::Vertical);
    if (banded)
        forms::paintInBands(bar.get());
    // Range and page step together span 1000 units, so the value 968 puts the page of 32 at the
    // very bottom.
    bar->setRange(0, 968);
    bar->setPageStep(32);
    bar->setValue(state.value);
    bar->setEnabled(state.enabled);
    bar->resize(bar->sizeHint().width(), state.height);
    if (state.handlePressed) {
        bar->show();
        // QScrollBar keeps initStyleOption protected, so the option is filled by hand from the
        // bar's own values; the style needs them to work out where the handle lies.
        QStyleOptionSlider option;
        option.initFrom(bar.get());
        option.orientation = Qt::Vertical;
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.pageStep = bar->pageStep();
        option.singleStep = bar->singleStep();
        const QRect handle =
            bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar.get());
        // Pressed and not released, so that the grab sees the handle held down.
        QTest::mousePress(bar.get(), Qt::LeftButton, {}, handle.center());
    }
    return bar;
}

TEST_P(BandedScrollBar, PaintsWhatTheStylePaints)
{
    const BarState& state = GetParam();
    const auto plain = makeBar(state, false);
    const auto banded = makeBar(state, true);
    const QImage expected = plain->grab().toImage();
    const QImage actual = banded->grab().toImage();
    ASSERT_EQ(actual.size(), expected.size());
    EXPECT_TRUE(actual == expected) << state.name;
    if (state.handlePressed) {
        QTest::mouseRelease(plain.get(), Qt::LeftButton);
        QTest::mouseRelease(banded.get(), Qt::LeftButton);
    }
}

INSTANTIATE_TEST_SUITE_P(States, BandedScrollBar,
                         ::testing::Values(BarState{"top", 310, 0, true, false},
                                           BarState{"middle", 310, 480, true, false},
                                           BarState{"bottom", 310, 968, true, false},
                                           BarState{"an odd height", 301, 17, true, false},
                                           BarState{"too short for bands", 20, 0, true, false},
                                           BarState{"disabled", 310, 480, false, false},
                                           BarState{"handle held down", 310, 480, true, true}),
                         [](const auto& info) {
                             // GoogleTest takes no spaces in a test name, so "an odd height"
                             // becomes "an_odd_height".
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == ' ')
                                     c = '_';
                             return name;
                         });

} // namespace

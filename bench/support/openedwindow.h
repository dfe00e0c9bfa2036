// Timing a calculating window as the user meets it: made, shown and activated for a person, until
// its run has completed, then unloaded; and the reference a user compares it with, a bare form of
// the same widgets showing the same figures. Shared by the benchmarks of the windows that calculate
// when they are activated.
#pragma once

#include "jet/database.h"
#include "shell/currentperson.h"
#include "shell/kelbase.h"
#include "widgetshape.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QString>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace benchwindow {

// Each iteration makes a Window, shows it and lets events run until `completed(window)` holds (at
// most five seconds, else the benchmark fails), then unloads it. The person is current throughout.
// Opens the window for the person until its run is complete and lets events run; gives the window,
// or null (the benchmark failed) when the run did not complete within five seconds.
template <class Window, class Completed>
std::unique_ptr<Window> openToCompletedRun(benchmark::State& state, Completed completed)
{
    auto window = std::make_unique<Window>();
    window->showForm();
    QElapsedTimer waited;
    waited.start();
    while (!completed(*window) && waited.elapsed() < 5000)
        QApplication::processEvents();
    if (completed(*window))
        return window;
    state.SkipWithError("the run did not complete");
    return nullptr;
}

template <class Window, class Completed>
void openedToCompletedRun(benchmark::State& state, const jet::Database& db, std::int32_t person,
                          Completed completed)
{
    kelbase::setTaxDatabase(db);
    jet::Recordset persons =
        db.OpenRecordset(QStringLiteral("select * from PERSONS where REFNO = ?"), {person});
    kelbase::CurrentPerson::instance().attach(&persons);
    for (auto _ : state) {
        std::unique_ptr<Window> window = openToCompletedRun<Window>(state, completed);
        if (!window)
            break;
        window->unload();
        window.reset();
        QApplication::processEvents();
    }
    kelbase::CurrentPerson::instance().attach(nullptr);
    kelbase::closeTaxDatabase();
}

// The window's bare form: the window is opened once to a completed run and copied, widget by
// widget, into plain Qt widgets holding the texts and figures it showed (benchshape). Each
// iteration makes that copy as a window of its own with the window's title and flags, shows it,
// lets events run once (it is painted), then deletes it, as the window above is timed.
template <class Window, class Completed>
void bareFormOf(benchmark::State& state, const jet::Database& db, std::int32_t person, Completed completed)
{
    kelbase::setTaxDatabase(db);
    jet::Recordset persons =
        db.OpenRecordset(QStringLiteral("select * from PERSONS where REFNO = ?"), {person});
    kelbase::CurrentPerson::instance().attach(&persons);
    std::unique_ptr<Window> window = openToCompletedRun<Window>(state, completed);
    kelbase::CurrentPerson::instance().attach(nullptr);
    kelbase::closeTaxDatabase();
    if (!window)
        return;
    const std::shared_ptr<benchshape::WidgetShape> shape = benchshape::shapeOf(window.get());
    const QString title = window->windowTitle();
    const Qt::WindowFlags flags = window->windowFlags();
    window->unload();
    window.reset();
    QApplication::processEvents();
    for (auto _ : state) {
        std::unique_ptr<QWidget> form(benchshape::build(*shape, nullptr));
        form->setWindowFlags(flags);
        form->setWindowTitle(title);
        form->setFixedSize(shape->geometry.size());
        form->show();
        QApplication::processEvents();
        form.reset();
        QApplication::processEvents();
    }
}

} // namespace benchwindow

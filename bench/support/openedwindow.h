// Timing a calculating window as the user meets it: made, shown and activated for a person, until
// its run has completed, then unloaded. Shared by the benchmarks of the windows that calculate when
// they are activated.
#pragma once

#include "jet/database.h"
#include "shell/currentperson.h"
#include "shell/kelbase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QString>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace benchwindow {

// Each iteration makes a Window, shows it and lets events run until `completed(window)` holds (at
// most five seconds, else the benchmark fails), then unloads it. The person is current throughout.
template <class Window, class Completed>
void openedToCompletedRun(benchmark::State& state, const jet::Database& db, std::int32_t person,
                          Completed completed)
{
    kelbase::setTaxDatabase(db);
    jet::Recordset persons =
        db.OpenRecordset(QStringLiteral("select * from PERSONS where REFNO = ?"), {person});
    kelbase::CurrentPerson::instance().attach(&persons);
    for (auto _ : state) {
        auto window = std::make_unique<Window>();
        window->showForm();
        QElapsedTimer waited;
        waited.start();
        while (!completed(*window) && waited.elapsed() < 5000)
            QApplication::processEvents();
        if (!completed(*window)) {
            state.SkipWithError("the run did not complete");
            break;
        }
        window->unload();
        window.reset();
        QApplication::processEvents();
    }
    kelbase::CurrentPerson::instance().attach(nullptr);
    kelbase::closeTaxDatabase();
}

} // namespace benchwindow

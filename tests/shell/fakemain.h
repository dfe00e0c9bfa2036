// A main window that records what the shared routines ask of it, registered as kind 0 while it lives.
#pragma once

#include "forms/form.h"
#include "shell/formlist.h"
#include "shell/windows.h"

#include <QStringList>

class FakeMain : public forms::Form, public kelbase::MainWindow
{
public:
    FakeMain() { kelbase::FormOpened(kelbase::kind::Main, this); }
    ~FakeMain() override { kelbase::FormClosed(kelbase::kind::Main); }

    void setStatusText(const QString& text) override { statusTexts.append(text); }
    void refreshSectionGrid() override { ++gridRefreshes; }
    void repaintSectionGrid() override { ++gridRepaints; }
    kelbase::PageForm* activePageForm() override { return page; }

    QStringList statusTexts;
    int gridRefreshes = 0;
    int gridRepaints = 0;
    kelbase::PageForm* page = nullptr;
};

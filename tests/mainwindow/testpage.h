// A small page form that follows the page-form protocol the way the real pages do: it reads its row
// when it loads, takes its checksum when it is activated, steps through a number of parts, saves
// and moves to the next or previous section past its last or first part, and asks about its
// changes when it unloads. Its boxes are a list of texts and ticks the test sets.
#pragma once

#include "forms/form.h"
#include "jet/recordset.h"
#include "shell/pageform.h"

#include <QString>

class TestPage : public forms::Form, public kelbase::PageFormProtocol
{
    Q_OBJECT

public:
    TestPage(const QString& form, std::int16_t page, int parts);

    // PageFormProtocol
    forms::Form* pageWindow() override { return this; }
    double dNumeric_CheckSum() const override { return m_checksum; }
    void setDNumeric_CheckSum(double value) override { m_checksum = value; }
    kelbase::ChecksumInputs checksumInputs() const override { return boxes; }
    void setKeyPreview(bool on) override { forms::Form::setKeyPreview(on); }
    bool rowFound() const override { return m_rowFound; }
    bool WriteFormData() override;
    void Wizard() override { ++wizardRuns; }
    void Move_Next() override;
    void Move_Previous() override;
    void FormPrint() override {}
    bool queryExit() override;

    // What the user typed into the page's boxes.
    kelbase::ChecksumInputs boxes{
        {QStringLiteral("100"), QStringLiteral("Name"), QStringLiteral("__/__/____")}, {0, 1}};
    // A label the page gives its copy's sections when it writes its row (as employment page 1 does).
    QString copyLabel;
    // Whether the page offers its wizard when it opens on its first part.
    bool offersWizard = false;

    int part() const { return m_part; }
    QString form() const { return m_form; }
    std::int16_t page() const { return m_page; }
    int writes = 0;
    int wizardRuns = 0;

    // The page forms made since the last reset, newest last (they delete themselves on unload).
    static QList<TestPage*>& opened();
    // Registers the page for every page of the return except those listed.
    static void registerAll(const QList<std::pair<QString, std::int16_t>>& except = {});

protected:
    void formLoad() override;
    void formActivate() override;
    void formUnload(bool& cancel) override;
    void formKeyDown(int& keyCode, int shift) override;

private:
    bool repeats() const;
    void ReadFormData();
    void moveSection(bool forward);

    QString m_form;
    std::int16_t m_page;
    int m_parts;
    int m_part = 1;
    double m_checksum = 0;
    bool m_rowFound = false;
    jet::Recordset m_rs;
};

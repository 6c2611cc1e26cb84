#pragma once
// The smallest list section there is, for tests of what every section shares
// with the main window: a grid of names over a record list, a search that
// loads the names the test set (or fails as a store would), and nothing else.

#include "core/platform/errors.h"
#include "core/platform/record_data_source.h"
#include "core/platform/record_list.h"
#include "ui/framework/section_base_form.h"

#include <QStringList>
#include <QVBoxLayout>
#include <memory>

struct TNameRow {
    int ID = 0;
    QString Name;
};

class TNameRowList : public TRecordList<TNameRow> {};

class TNameRowDataSource : public TListDataSource<TNameRowList> {
public:
    explicit TNameRowDataSource(TNameRowList& list) : TListDataSource(list, {{"Name", TValueKind::Text}}) {}

protected:
    QVariant ValueOf(const TNameRow& row, int) const override { return row.Name; }
};

class TNameListSection : public TSectionBaseForm {
public:
    explicit TNameListSection(QStringList names = {}) : FirstNames(std::move(names)) {}
    ~TNameListSection() override { DetachGrids(); }

    TNameRowList List;
    std::unique_ptr<TNameRowDataSource> Source;
    TDataGrid* Grid = nullptr;
    // What the next search finds, and whether it fails instead.
    QStringList SearchGives;
    bool SearchFails = false;

    void Load(const QStringList& names) {
        LoadGrid(*Grid, [&] {
            List.Clear();
            for (const QString& name : names) {
                auto row = std::make_unique<TNameRow>();
                row->ID = ++LastID;
                row->Name = name;
                List.Add(std::move(row));
            }
        });
    }
    void Append(const QString& name) {
        auto row = std::make_unique<TNameRow>();
        row->ID = ++LastID;
        row->Name = name;
        List.Add(std::move(row));
    }

protected:
    void InitializeSection() override {
        auto* layout = new QVBoxLayout(this);
        Grid = new TDataGrid(this);
        Grid->setObjectName("GridTable");
        layout->addWidget(Grid);
        Source = std::make_unique<TNameRowDataSource>(List);
        Grid->AddColumn("colName", "Name", 0);
        Grid->SetDataSource(Source.get());
        SetMainGrid(Grid);
        Load(FirstNames);
    }
    void SearchRecords() override {
        if (SearchFails)
            throw THotelError(QStringLiteral("the disk is gone"));
        Load(SearchGives);
    }

private:
    QStringList FirstNames;
    int LastID = 0;
};

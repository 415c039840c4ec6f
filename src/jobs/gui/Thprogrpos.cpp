#include "jobs/gui/Thprogrpos.h"

#include "catalog/gui/MainWindowServices.h"
#include "catalog/CatalogGrid.h"
#include "catalog/CatalogState.h"
#include "formats/mpeg/Id3Tags.h"
#include "jobs/gui/Progress.h"
#include "jobs/ProgressPercent.h"
#include "jobs/RowRemoval.h"
#include "platform/ProductTitle.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/QtText.h"

namespace sv {

void WarnAlreadyListed(QWidget* owner, const TextKey& text) {
    platform::ShowWarning(owner, platform::toQString(ProductTitle), platform::toQString(Text(text)));
}

ProgressPos::ProgressPos(const ProgressPosInputs& inputs) : inputs_(inputs) {}

ProgressPos::~ProgressPos() {
    Terminate();
    WaitFor();
}

void ProgressPos::SetPercent(int& position, int& last, int done, int total) {
    if (!AdvancePercent(position, last, done, total))
        return;
    percent_ = position;
    Synchronize([this] { SyncProgressBar(); });
}

void ProgressPos::SyncProgressBar() {
    frmProgress->SetBarPosition(percent_);
}

void ProgressPos::Execute() {
    percent_ = 0;
    try {
        RunBody();
    } catch (...) {
        // The body ends here; the grids stay as far as it got.
    }
    EndSteps();
}

void ProgressPos::RunBody() {
    switch (inputs_.mode) {
        case pmDeleteRows:
            DeleteRows();
            break;
        case pmAddToTagEditor:
            AddToTagEditor();
            break;
        case pmAddPictures:
            AddPictures();
            break;
        case pmDeletePictures:
            DeletePictures();
            break;
        case pmLoadTagFName:
            LoadTagFName();
            break;
        case pmAddToTagFName:
            AddToTagFName();
            break;
        case pmLoadFNameTag:
            LoadFNameTag();
            break;
        case pmAddToFNameTag:
            AddToFNameTag();
            break;
        default:
            // Any other mode runs no body.
            break;
    }
}

void ProgressPos::EndSteps() {
    Synchronize([] {
        ReleaseID3Components();
        frmProgress->SetBarPosition(100);
        // After Cancel the dialog is already closed.
        if (frmProgress->isVisible())
            frmProgress->done(QDialog::Accepted);
    });
}

void ProgressPos::DeleteRows() {
    if (inputs_.grid == nullptr)
        return;
    RowSpan span;
    Synchronize([&] { span = SelectedRowSpan(*inputs_.grid); });
    const auto& [first, second] = inputs_.renamingGrids;
    switch (inputs_.start) {
        case drCatalog:
            DeleteCatalogRows(span.top, span.count);
            break;
        case drFNameTag:
        case drTagFName:
            if (first != nullptr && second != nullptr)
                DeletePairedRows(*first, *second, span.top, span.count);
            break;
        default:
            break;
    }
}

void ProgressPos::DeleteCatalogRows(int top, int count) {
    platform::StringGrid& sg = *inputs_.grid;
    int row = top;
    int position = 0;
    int last = 0;
    for (int i = 0; i < count; ++i) {
        Synchronize([&] {
            RemovingRows = true;
            try {
                // A row that stays is stepped over, so the rows below it still go.
                if (!RemoveFilteredCatalogRow(sg, MainWindow().CatalogMaster(), row))
                    ++row;
            } catch (...) {
                ++row;
            }
            RemovingRows = false;
        });
        SetPercent(position, last, i, count);
        if (Terminated())
            break;
    }
    Synchronize([&] { EnsureEmptyCatalogRow(sg); });
}

void ProgressPos::DeletePairedRows(platform::StringGrid& first, platform::StringGrid& second, int top,
                                   int count) {
    Synchronize([&] {
        first.beginUpdate();
        second.beginUpdate();
    });
    int position = 0;
    int last = 0;
    try {
        for (int i = 0; i < count; ++i) {
            Synchronize([&] {
                if (top < first.rowCount() && top < second.rowCount())
                    RemovePairedRow(first, second, top);
            });
            SetPercent(position, last, i, count);
            if (Terminated())
                break;
        }
    } catch (...) {
        // The grids leave their update state all the same.
    }
    Synchronize([&] {
        first.endUpdate();
        second.endUpdate();
    });
}

}  // namespace sv

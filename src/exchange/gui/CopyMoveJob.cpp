#include "exchange/gui/CopyMoveJob.h"

#include "jobs/gui/Progress.h"
#include "jobs/gui/ProgressJobView.h"
#include "lang/TextKeys.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/QtText.h"

namespace sv {

namespace {

// The dialog's steps, and the overwrite question owned by the dialog. Its
// texts are not in the language files.
class DialogCopyMoveView : public CopyMoveView {
  public:
    explicit DialogCopyMoveView(ProgressJobView& steps) : steps_(steps) {}

    void Step(int done, int total) override { steps_.Step(done, total); }
    void ShowItem(const std::string& text) override { steps_.ShowItem(text); }
    void ShowCounter(int done, int total) override { steps_.ShowCounter(done, total); }
    bool Cancelled() const override { return steps_.Cancelled(); }
    OverwriteAnswer AskOverwrite(const std::string& target) override {
        const QString text = platform::toQString(Text(texts::FileAlreadyExists) + "\n" + target + "\n" +
                                                 Text(texts::OverwriteIt));
        switch (platform::AskYesNoCancel(&steps_.Dialog(),
                                         platform::toQString(Text(texts::OverwriteFileCaption)), text)) {
            case platform::DialogAnswer::Yes:
                return OverwriteAnswer::Yes;
            case platform::DialogAnswer::No:
                return OverwriteAnswer::No;
            default:
                // As the dialog's own Cancel: the job stops after this file.
                steps_.Dialog().btnCancelClick();
                return OverwriteAnswer::Cancel;
        }
    }

  private:
    ProgressJobView& steps_;
};

}  // namespace

void CopyMoveFilesJob(ProgressJobView& view, std::vector<CopyMoveItem>& items, bool copy) {
    DialogCopyMoveView copyView(view);
    CopyMoveFiles(items, copy, copyView);
}

}  // namespace sv

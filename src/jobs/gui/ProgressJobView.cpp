#include "jobs/gui/ProgressJobView.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include "jobs/gui/Progress.h"
#include "lang/TextKeys.h"
#include "platform/ProductTitle.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/QtText.h"

namespace sv {

void ProgressJobView::Step(int done, int total) {
    StepProgress(position_, last_, done, total);
}

void ProgressJobView::ShowItem(const std::string& text) {
    // Each new text reaches a screen reader: the label changes at most once
    // for each step of the bar, not for every item of a large job.
    if (itemShownAt_ == last_)
        return;
    itemShownAt_ = last_;
    dialog_.lblProgress->setText(platform::toQString(text));
}

void ProgressJobView::ShowCounter(int done, int total) {
    // The hint keeps the plain caption while the label shows the counter.
    const std::string caption = platform::toStdString(dialog_.lblCaption->toolTip());
    dialog_.lblCaption->setText(platform::toQString(CaptionCounterText(caption, done, total)));
}

bool ProgressJobView::Cancelled() const {
    return dialog_.Cancelled();
}

void ProgressJobView::BeginTagPhase() {
    dialog_.btnCancel->setEnabled(true);
    dialog_.SetBarEndless(false);
    dialog_.SetBarPosition(0);
    const QString caption = platform::toQString(Text(texts::ScanningTags));
    dialog_.lblCaption->setText(caption);
    dialog_.lblCaption->setToolTip(caption);
}

void ProgressJobView::ReportUnsupportedFile() {
    platform::ShowError(&dialog_, platform::toQString(ProductTitle),
                        platform::toQString(Text(texts::UnsupportedFileFormat)));
}

void ProgressJobView::LetEventsThrough() {
    QCoreApplication::processEvents();
}

void ProgressJobView::EndDropJob() {
    dialog_.SetBarEndless(false);
    dialog_.btnCancel->setEnabled(true);
}

void ProgressJobView::ReportFailures(const TagWriteFailures& failures) {
    if (!failures.empty())
        platform::ShowError(&dialog_, platform::toQString(ProductTitle),
                            platform::toQString(TagWriteFailureText(failures)));
}

}  // namespace sv

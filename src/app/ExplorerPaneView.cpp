// What the catalog explorer page lists: the folder on show with its items and
// their icons, the address box that names it, and climbing out of a folder the
// catalog no longer holds. The page's commands sit above it.
#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QIcon>
#include <QListWidget>
#include <QMimeDatabase>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>

#include "app/Main.h"
#include "app/ExplorerPaneItems.h"
#include "app/MainGlobals.h"
#include "catalog/CatalogGrid.h"
#include "catalog/CatalogState.h"
#include "catalog/Explorer.h"
#include "lang/TextKeys.h"
#include "platform/gui/QtText.h"

namespace sv {

namespace {

QIcon KindIcon(const QStyle* style, ExplorerItemKind kind) {
    if (kind == ExplorerItemKind::Drive)
        return QIcon::fromTheme(QStringLiteral("drive-harddisk"),
                                style->standardIcon(QStyle::SP_DriveHDIcon));
    return QIcon::fromTheme(QStringLiteral("folder"), style->standardIcon(QStyle::SP_DirIcon));
}

// A file's icon by its name alone: the file is never opened.
QIcon FileIcon(const QStyle* style, const QString& name) {
    static const QMimeDatabase mimes;
    const QMimeType type = mimes.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    return QIcon::fromTheme(
        type.iconName(), QIcon::fromTheme(type.genericIconName(), style->standardIcon(QStyle::SP_FileIcon)));
}

QString LocalCatalogText() {
    const std::string text = Text(texts::LocalCatalogText);
    return platform::toQString(text.empty() ? std::string("Local catalog") : text);
}

}  // namespace

bool TfrmMain::ExplorerPageShowing() const {
    return AdvOfficePager->currentIndex() == 1;
}

void TfrmMain::FillExplorerView(const std::string& address, const std::string& select) {
    lvExplorer->setUpdatesEnabled(false);
    if (address.empty() ||
        QString::compare(platform::toQString(address), LocalCatalogText(), Qt::CaseInsensitive) == 0) {
        cbAddress->setEditText(QString());
        aopExplorerShow();
    } else {
        cbAddress->setEditText(platform::toQString(address));
        ShowExplorerItems(ListExplorerFolder(sg, address));
        if (!select.empty())
            SelectExplorerItem(select);
    }
    lvExplorer->setUpdatesEnabled(true);
    if (ExplorerHistory.empty() && !IsCatalogEmpty(sg)) {
        Item("atbExpBack")->setEnabled(false);
        Item("atbExpForw")->setEnabled(false);
        ExplorerHistoryPos = 0;
        // At the one root of a catalog on one root, there is nothing above.
        if (Item("atbExpUp")->isEnabled() && !CatalogSpansSeveralRoots(sg) &&
            platform::toStdString(cbAddress->currentText()) == FolderRoot(sg.cellView(ccFilePath, 1)))
            Item("atbExpUp")->setEnabled(false);
    }
}

void TfrmMain::ShowExplorerItems(const std::vector<ExplorerItem>& items) {
    lvExplorer->clear();
    QString lastExtension;
    QIcon fileIcon;
    for (const ExplorerItem& entry : items) {
        auto* item = new QListWidgetItem(platform::toQString(entry.caption));
        item->setData(KindRole, static_cast<int>(entry.kind));
        if (entry.kind == ExplorerItemKind::File) {
            // One look-up per change of type between neighbouring files.
            const QString extension = item->text().section(QLatin1Char('.'), -1).toLower();
            if (extension != lastExtension || fileIcon.isNull()) {
                fileIcon = FileIcon(style(), item->text());
                lastExtension = extension;
            }
            item->setIcon(fileIcon);
        } else {
            item->setIcon(KindIcon(style(), entry.kind));
        }
        lvExplorer->addItem(item);
    }
    const QFontMetrics metrics(lvExplorer->font());
    int widest = -1;
    int widestWidth = -1;
    for (int i = 0; i < lvExplorer->count(); ++i)
        if (const int width = metrics.horizontalAdvance(lvExplorer->item(i)->text()); width > widestWidth) {
            widest = i;
            widestWidth = width;
        }
    static_cast<ExplorerItemDelegate*>(lvExplorer->itemDelegate())
        ->setWidest(widest < 0 ? QModelIndex() : lvExplorer->model()->index(widest, 0));
    atbExpRefreshClick();
}

void TfrmMain::SelectExplorerItem(const std::string& caption) {
    const QList<QListWidgetItem*> found =
        lvExplorer->findItems(platform::toQString(caption), Qt::MatchFixedString);
    if (found.isEmpty())
        return;
    lvExplorer->clearSelection();
    found.front()->setSelected(true);
    lvExplorer->setCurrentItem(found.front());
    lvExplorer->scrollToItem(found.front());
}

void TfrmMain::aopExplorerShow() {
    if (!cbAddress->currentText().isEmpty())
        return;
    const std::optional<ExplorerRootView> root = BuildExplorerRoot(sg);
    if (!root) {
        // An emptied catalog leaves nothing to show, not the items of the rows it had.
        lvExplorer->clear();
        return;
    }
    cbAddress->setEditText(root->address.empty() ? LocalCatalogText() : platform::toQString(root->address));
    ShowExplorerItems(root->items);
}

void TfrmMain::RefreshExplorerView() {
    lvExplorer->setUpdatesEnabled(false);
    try {
        // Climb to the nearest folder that still holds something; each step goes
        // up one level, so the loop ends at the root at the latest.
        for (;;) {
            FillExplorerView(platform::toStdString(cbAddress->currentText()), {});
            if (lvExplorer->count() > 0 || !Item("atbExpUp")->isEnabled())
                break;
            const std::string before = platform::toStdString(cbAddress->currentText());
            atbExpUpClick();
            if (platform::toStdString(cbAddress->currentText()) == before)
                break;
        }
    } catch (...) {
        // The pane stays as far as it was rebuilt.
    }
    lvExplorer->setUpdatesEnabled(true);
    ExplorerOutdated = false;
}

void TfrmMain::UpdateExplorerUpButton() {
    if (!Item("atbExpUp")->isEnabled() && !IsCatalogEmpty(sg) && CatalogSpansSeveralRoots(sg))
        Item("atbExpUp")->setEnabled(true);
}

std::string TfrmMain::ExplorerAddress() const {
    const QString text = cbAddress->currentText();
    return text == LocalCatalogText() ? std::string() : platform::toStdString(text);
}

void TfrmMain::atbExpUpClick() {
    Item("atbExpForw")->setEnabled(false);
    const std::optional<std::string> parent = ParentFolder(ExplorerAddress());
    if (!parent) {
        // From a root: the view of every root, when there are several.
        ExplorerHistory.clear();
        ExplorerHistoryPos = 0;
        Item("atbExpUp")->setEnabled(false);
        Item("atbExpBack")->setEnabled(false);
        cbAddress->setEditText(QString());
        aopExplorerShow();
    } else {
        if (ExplorerHistoryPos > 0) {
            --ExplorerHistoryPos;
            ExplorerHistory.resize(static_cast<size_t>(ExplorerHistoryPos));
        }
        FillExplorerView(*parent, {});
    }
    TimerExplorerSel->start();
}

void TfrmMain::atbExpRefreshClick() {
    lvExplorer->doItemsLayout();
}

}  // namespace sv

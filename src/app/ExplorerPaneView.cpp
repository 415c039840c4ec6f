// What the catalog explorer page lists: the folder on show with its items and
// their icons, the address box that names it, and climbing out of a folder the
// catalog no longer holds. The page's commands sit above it.
#include <QComboBox>
#include <QFontMetrics>
#include <QIcon>
#include <QListWidget>
#include <QMimeDatabase>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>

#include "app/ExplorerPane.h"

#include <QAction>
#include "app/ExplorerPaneItems.h"
#include "app/MainGlobals.h"
#include "catalog/CatalogColumn.h"
#include "catalog/CatalogGrid.h"
#include "catalog/CatalogState.h"
#include "catalog/Explorer.h"
#include "lang/TextKeys.h"
#include "platform/gui/MainWindowServices.h"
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

void ExplorerPane::Fill(const std::string& address, const std::string& select) {
    const platform::StringGrid& catalog = window_.CatalogView();
    lvExplorer->setUpdatesEnabled(false);
    if (address.empty() ||
        QString::compare(platform::toQString(address), LocalCatalogText(), Qt::CaseInsensitive) == 0) {
        cbAddress->setEditText(QString());
        ShowRoot();
    } else {
        cbAddress->setEditText(platform::toQString(address));
        ShowItems(ListExplorerFolder(catalog, address));
        if (!select.empty())
            SelectItem(select);
    }
    lvExplorer->setUpdatesEnabled(true);
    if (ExplorerHistory.empty() && !IsCatalogEmpty(catalog)) {
        window_.Item("atbExpBack")->setEnabled(false);
        window_.Item("atbExpForw")->setEnabled(false);
        ExplorerHistoryPos = 0;
        // At the one root of a catalog on one root, there is nothing above.
        if (window_.Item("atbExpUp")->isEnabled() && !CatalogSpansSeveralRoots(catalog) &&
            platform::toStdString(cbAddress->currentText()) == FolderRoot(catalog.cellView(ccFilePath, 1)))
            window_.Item("atbExpUp")->setEnabled(false);
    }
}

void ExplorerPane::ShowItems(const std::vector<ExplorerItem>& items) {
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
                fileIcon = FileIcon(window_.Window()->style(), item->text());
                lastExtension = extension;
            }
            item->setIcon(fileIcon);
        } else {
            item->setIcon(KindIcon(window_.Window()->style(), entry.kind));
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
    Relayout();
}

void ExplorerPane::SelectItem(const std::string& caption) {
    const QList<QListWidgetItem*> found =
        lvExplorer->findItems(platform::toQString(caption), Qt::MatchFixedString);
    if (found.isEmpty())
        return;
    lvExplorer->clearSelection();
    found.front()->setSelected(true);
    lvExplorer->setCurrentItem(found.front());
    lvExplorer->scrollToItem(found.front());
}

void ExplorerPane::ShowRoot() {
    const platform::StringGrid& catalog = window_.CatalogView();
    if (!cbAddress->currentText().isEmpty())
        return;
    const std::optional<ExplorerRootView> root = BuildExplorerRoot(catalog);
    if (!root) {
        // An emptied catalog leaves nothing to show, not the items of the rows it had.
        lvExplorer->clear();
        return;
    }
    cbAddress->setEditText(root->address.empty() ? LocalCatalogText() : platform::toQString(root->address));
    ShowItems(root->items);
}

void ExplorerPane::Refresh() {
    lvExplorer->setUpdatesEnabled(false);
    try {
        // Climb to the nearest folder that still holds something; each step goes
        // up one level, so the loop ends at the root at the latest.
        for (;;) {
            Fill(platform::toStdString(cbAddress->currentText()), {});
            if (lvExplorer->count() > 0 || !window_.Item("atbExpUp")->isEnabled())
                break;
            const std::string before = platform::toStdString(cbAddress->currentText());
            Up();
            if (platform::toStdString(cbAddress->currentText()) == before)
                break;
        }
    } catch (...) {
        // The pane stays as far as it was rebuilt.
    }
    lvExplorer->setUpdatesEnabled(true);
    ExplorerOutdated = false;
}

void ExplorerPane::UpdateUpButton() {
    const platform::StringGrid& catalog = window_.CatalogView();
    if (!window_.Item("atbExpUp")->isEnabled() && !IsCatalogEmpty(catalog) &&
        CatalogSpansSeveralRoots(catalog))
        window_.Item("atbExpUp")->setEnabled(true);
}

void ExplorerPane::Reset() {
    cbAddress->setEditText(QString());
    for (const char* button : {"atbExpBack", "atbExpForw", "atbExpUp"})
        window_.Item(button)->setEnabled(false);
    ExplorerHistory.clear();
    ExplorerHistoryPos = 0;
}

bool ExplorerPane::AddressEmpty() const {
    return cbAddress->currentText().isEmpty();
}

std::string ExplorerPane::Address() const {
    const QString text = cbAddress->currentText();
    return text == LocalCatalogText() ? std::string() : platform::toStdString(text);
}

void ExplorerPane::Up() {
    window_.Item("atbExpForw")->setEnabled(false);
    const std::optional<std::string> parent = ParentFolder(Address());
    if (!parent) {
        // From a root: the view of every root, when there are several.
        ExplorerHistory.clear();
        ExplorerHistoryPos = 0;
        window_.Item("atbExpUp")->setEnabled(false);
        window_.Item("atbExpBack")->setEnabled(false);
        cbAddress->setEditText(QString());
        ShowRoot();
    } else {
        if (ExplorerHistoryPos > 0) {
            --ExplorerHistoryPos;
            ExplorerHistory.resize(static_cast<size_t>(ExplorerHistoryPos));
        }
        Fill(*parent, {});
    }
    TimerExplorerSel->start();
}

void ExplorerPane::Relayout() {
    lvExplorer->doItemsLayout();
}

}  // namespace sv

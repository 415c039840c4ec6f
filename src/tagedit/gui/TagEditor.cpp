// The tag editor's construction: panels, fields, grids, menus and status bar.
#include "tagedit/gui/TagEditor.h"

#include <QAbstractItemDelegate>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <string>

#include "formats/records/FileTags.h"
#include "formats/records/GenreList.h"
#include "lang/KindTexts.h"
#include "lang/TextKeys.h"
#include "platform/TextCase.h"
#include "platform/gui/AccessibleNames.h"
#include "platform/gui/BoxRoom.h"
#include "platform/gui/GridCellDelegate.h"
#include "platform/gui/GridView.h"
#include "platform/gui/KeyboardPopup.h"
#include "platform/gui/PathLabel.h"
#include "platform/gui/QtText.h"
#include "tagedit/gui/TagEditorSettingRows.h"

namespace sv {

namespace {

// The splitters' first sizes are worked out from this size and the panel sizes below, so a change
// here moves the grids and the text and picture panel as well.
constexpr QSize kWindowSize{800, 700};
constexpr QSize kMinimumSize{615, 365};
constexpr int kPanelHeight = 305;
// How far the user can drag the panels' height down; kPanelHeight is only the share they start
// with.
constexpr int kPanelMinimumHeight = 277;
constexpr int kID3v1PanelWidth = 280;
constexpr int kID3v2PanelWidth = 321;
constexpr int kID3v2PanelMinimumWidth = 260;
constexpr int kTextPicPanelMinimumWidth = 170;
constexpr int kThumbnailSize = 82;
// Read by the index of the status panel, so it needs an entry for each element of StatusPanels.
// These are minimum widths.
constexpr std::array<int, 3> kStatusPanelWidths = {200, 250, 194};
// Goes into a validator pattern, so it limits what is typed, not what the program puts into the
// box.
constexpr int kExtendedGenreLength = 20;

// The captions after the tag fields, the same on both grids.
constexpr const char* kRowCaptions[] = {"Tags Version", "File Name", "File Path"};

// The first columns are the tag fields, headed by their captions.
void SetHeaders(platform::StringGrid& grid, int fieldCount, int columnCount) {
    // Past the fields the caption is picked by col - fieldCount, so columnCount may exceed
    // fieldCount by three at most, the number of entries in kRowCaptions. The fields themselves
    // rely on the grid columns having the order of kTagFields.
    for (int col = 0; col < columnCount; ++col)
        grid.setCell(
            col, 0,
            col < fieldCount ? kTagFields[static_cast<size_t>(col)].caption : kRowCaptions[col - fieldCount]);
}

// A limit on what the user types. It is a validator rather than a maximum
// length, which would also cut the no-changes marker the program shows.
enum class Typing { Any, Digits };

// A field's caption, named so that the language pass finds it. As the
// field's buddy it is also the name a screen reader gives the field, in
// whatever language the caption is.
QLabel* NewCaption(const char* name, const char* caption, QWidget* field) {
    // The label has no parent yet; the layout it is added to gives it one. The object name must
    // stay as it is, since it is the key by which the label's text is found for translation.
    auto* label = new QLabel(QString::fromLatin1(caption));
    label->setObjectName(QString::fromLatin1(name));
    label->setBuddy(field);
    return label;
}

// A maxLength of 0 sets no limit, and with Typing::Any it leaves the box without a validator.
// Otherwise the pattern is put together from two parts: 30 with Any gives ".{0,30}", 4 with Digits
// gives "[0-9]{0,4}", and Digits alone gives "[0-9]*". The validator matches the whole text and
// belongs to the edit, so it goes with it.
QLineEdit* NewEdit(const char* name, int maxLength = 0, Typing typing = Typing::Any) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0 || typing == Typing::Digits) {
        const QString count = maxLength > 0 ? QStringLiteral("{0,%1}").arg(maxLength) : QStringLiteral("*");
        const QString chars = typing == Typing::Digits ? QStringLiteral("[0-9]") : QStringLiteral(".");
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(chars + count), edit));
    }
    return edit;
}

// The fields both tags have, in the order both panels show them.
struct SharedFields {
    // Filled by position in a braced list, so the order of these members is part of the callers'
    // code; all have the same type, and a swap would compile. The type is plain QWidget because
    // the panels differ: the comment is a line edit in one and a memo in the other.
    QWidget* artist;
    QWidget* title;
    QWidget* album;
    QWidget* year;
    QWidget* track;
    QWidget* genre;
    QWidget* comment;
};

// The form of a panel's shared fields; `tag` ends each caption's name ('1' or '2').
QFormLayout* NewSharedFieldsForm(const SharedFields& fields, char tag) {
    // Puts the panel's digit after the name, so "lblArtist" with '1' becomes "lblArtist1". The
    // joined string lives until NewCaption returns, which is enough, as the name is copied into a
    // QString there.
    const auto caption = [tag](std::string name, const char* text, QWidget* field) {
        return NewCaption((name + tag).c_str(), text, field);
    };
    auto* form = new QFormLayout;
    form->setVerticalSpacing(3);
    form->addRow(caption("lblArtist", "Artist", fields.artist), fields.artist);
    form->addRow(caption("lblName", "Title", fields.title), fields.title);
    form->addRow(caption("lblAlbum", "Album", fields.album), fields.album);
    // Year and track share one row. A form layout ties no label to a nested layout, so here the
    // link from caption to field comes from NewCaption alone.
    auto* yearTrack = new QHBoxLayout;
    yearTrack->addWidget(fields.year);
    yearTrack->addSpacing(6);
    yearTrack->addWidget(caption("lblTrack", "Track", fields.track));
    yearTrack->addWidget(fields.track);
    form->addRow(caption("lblYear", "Year", fields.year), yearTrack);
    form->addRow(caption("lblGenre", "Genre", fields.genre), fields.genre);
    form->addRow(caption("lblComment", "Comment", fields.comment), fields.comment);
    return form;
}

QPlainTextEdit* NewMemo(const char* name) {
    auto* memo = new QPlainTextEdit;
    memo->setObjectName(QString::fromLatin1(name));
    // Tab moves on to the next field, as in the line edits, instead of putting a tab character
    // into the text.
    memo->setTabChangesFocus(true);
    return memo;
}

QComboBox* NewGenreBox(const char* name, bool editable) {
    auto* box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(editable);
    // Without this, Enter in the editable box would add the typed genre to its list.
    box->setInsertPolicy(QComboBox::NoInsert);
    QStringList genres;
    for (std::string_view genre : lbGenres) genres << platform::toQString(genre);
    // The list is sorted for reading, so an item's position in the box is not the genre's index in
    // lbGenres. Code that needs the index has to look it up by the text.
    std::sort(genres.begin(), genres.end(), [](const QString& a, const QString& b) {
        return platform::compareTextIgnoreCase(platform::toStdString(a), platform::toStdString(b)) < 0;
    });
    // A box that can't be typed into needs an empty item to show that there is no genre. It is
    // added apart from the sorted list, so it stays first.
    if (!editable)
        box->addItem(QString());
    box->addItems(genres);
    return box;
}

}  // namespace

namespace {

// A panel as narrow as its content allows: its design width, where a
// language's captions need no more (its layout holds that width as a strut).
class NarrowestPanel : public QWidget {
  public:
    // With the Fixed policy the layout gives the panel exactly the width of sizeHint, which is its
    // smallest usable width. The strut keeps that from falling below the design width, and longer
    // captions push it up.
    NarrowestPanel() { setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred); }
    QSize sizeHint() const override { return {minimumSizeHint().width(), QWidget::sizeHint().height()}; }
};

// Mirrors every keystroke of an in-cell edit and tells when the edit ends.
class TagEditCellDelegate : public platform::GridCellDelegate {
  public:
    using EditCall = std::function<void(int col, int row, const std::string& text)>;

    // The base class gets a function that asks the view which editor a cell needs, and falls back
    // to a text editor for an index that is no cell. The view is held by reference, so the
    // delegate must not outlive it; passing the view as the parent ensures that.
    TagEditCellDelegate(platform::GridView& view, EditCall onEdit, QObject* parent)
        : GridCellDelegate(
              [&view](const QModelIndex& index) {
                  const std::optional<platform::GridCell> cell = view.cellOfIndex(index);
                  return cell ? view.editorKind(cell->col, cell->row) : platform::CellEditorKind::Text;
              },
              parent),
          view_(view),
          onEdit_(std::move(onEdit)) {}

    // Lets the base class make the editor and then hooks onto it, so that the text is reported
    // while it is typed and not only when it is committed. An editor that is neither a line edit
    // nor a memo is returned without a hook.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = GridCellDelegate::createEditor(parent, option, index);
        const std::optional<platform::GridCell> cell = view_.cellOfIndex(index);
        if (!cell)
            return editor;
        // The cell's column and row are taken once, when the editor opens, and every report of
        // that editor carries them.
        const auto report = [this, col = cell->col, row = cell->row](const QString& text) {
            onEdit_(col, row, platform::toStdString(text));
        };
        // The signal textEdited comes only from the user's typing, not from setText. A plain text
        // edit has no such signal, so its reports through textChanged include texts the program
        // sets, and onEdit_ has to cope with those. In both cases the editor is the context
        // object, so the connection ends with it.
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            connect(line, &QLineEdit::textEdited, line, report);
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(editor))
            connect(memo, &QPlainTextEdit::textChanged, memo,
                    [memo, report] { report(memo->toPlainText()); });
        return editor;
    }

  private:
    platform::GridView& view_;
    EditCall onEdit_;
};

}  // namespace

// Both caption members point at an entry TagKindCaption returns by reference, so they follow that
// entry and copy nothing. As secondTabCaption_ is set from switchCaption_, the class has to
// declare switchCaption_ first: members are initialised in the order of declaration.
TfrmTagEdit::TfrmTagEdit(QWidget* owner)
    : TForm(owner, "frmTagEdit", platform::toQString(Text(texts::TagEditCaption)), kWindowSize),
      switchCaption_(&TagKindCaption(TagKind::ID3v2)),
      secondTabCaption_(switchCaption_) {
    registerTexts();
    setMinimumSize(kMinimumSize);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // The order matters, because each step uses widgets of the ones before. BuildPanels makes
    // AdvTabSet, which BuildGrids attaches and names the grids after, and ThList, which the
    // picture menu needs. BuildMenu makes mOpenText and mSaveText, which lyrics_.Attach takes
    // together with a label and two buttons from the panels.
    BuildPanels();
    BuildGrids();
    BuildMenu();
    lyrics_.Attach({lblSongText, mOpenText, mSaveText, sbtnLoadText, sbtnSaveText});
    BuildStatusBar();

    SplitterGrids = new QSplitter(Qt::Vertical);
    SplitterGrids->setObjectName(QStringLiteral("SplitterGrids"));
    SplitterGrids->setChildrenCollapsible(false);
    SplitterGrids->addWidget(Panel);
    SplitterGrids->addWidget(PanelSG);
    // Only the grids have a stretch factor, so they take the height gained when the window grows.
    // They start with 700 - 305 = 395 pixels.
    SplitterGrids->setStretchFactor(1, 1);
    SplitterGrids->setSizes({kPanelHeight, kWindowSize.height() - kPanelHeight});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(MainMenu);
    layout->addWidget(SplitterGrids, 1);
    layout->addWidget(AdvStatusBar);

    ConnectFieldHandlers();
    ConnectEditPopups();
    NamePictureList();
    MarkUrlShortcut();
    SetTextToolTargetWindow(ttTagEditor, this);
    // The editor starts on the extended tag. The tab's handler is called directly as well, so the
    // start does not hang on whether the tab bar sends a signal.
    AdvTabSet->setCurrentIndex(1);
    AdvTabSetChange(1);
    ClearTagFields(fgBoth, true);
    UpdateTagEditStatusBar();
    UpdateUndoRedoMenu();
    RegisterTagEditorSettings(*this);
}

TfrmTagEdit::~TfrmTagEdit() {
    // Takes back what the constructor set, so that no pointer to a destroyed window is left as the
    // text tools' target.
    SetTextToolTargetWindow(ttTagEditor, nullptr);
    // The views and watchers observe the grids, which go before the child widgets would.
    grids_.StopWatching();
    delete sgView;
    delete sgid3v1View;
}

void TfrmTagEdit::NamePictureList() {
    // A list is named by its own name only; its caption counts the pictures.
    ThList->setAccessibleName(platform::toQString(Text(texts::TagEdit_lblSongImg)));
}

// The URL label is drawn underlined, as a link: its first letter (Alt+U in
// English) takes the keys to the URL box, as an underlined letter does.
void TfrmTagEdit::MarkUrlShortcut() {
    // In a label with a buddy, Qt takes the letter after '&' as the shortcut. "URL" becomes
    // "&URL", and a caption that opens with a bracket, such as "(URL)", becomes "(&URL)".
    QString caption = lblURL->text();
    const auto first =
        std::find_if(caption.cbegin(), caption.cend(), [](QChar c) { return c.isLetterOrNumber(); });
    // A caption that already holds an '&' is left as it is, so a second call adds no second mark;
    // one without any letter or digit has nothing to mark.
    if (caption.contains(u'&') || first == caption.cend())
        return;
    caption.insert(first - caption.cbegin(), u'&');
    lblURL->setText(caption);
}

void TfrmTagEdit::BuildPanels() {
    Panel = new QWidget;
    Panel->setObjectName(QStringLiteral("Panel"));
    Panel->setMinimumHeight(kPanelMinimumHeight);
    PanelID3v1 = BuildID3v1Panel();
    PanelID3v2 = BuildID3v2Panel();
    PanelTextPic = BuildTextPicPanel();

    SplitterID3v2TxtPic = new QSplitter(Qt::Horizontal);
    SplitterID3v2TxtPic->setObjectName(QStringLiteral("SplitterID3v2TxtPic"));
    SplitterID3v2TxtPic->setChildrenCollapsible(false);
    SplitterID3v2TxtPic->addWidget(PanelID3v2);
    SplitterID3v2TxtPic->addWidget(PanelTextPic);
    // The text and picture panel takes the width gained when the window grows. It starts with 800
    // - 280 - 321 = 199 pixels, a little over its minimum of 170.
    SplitterID3v2TxtPic->setStretchFactor(1, 1);
    SplitterID3v2TxtPic->setSizes(
        {kID3v2PanelWidth, kWindowSize.width() - kID3v1PanelWidth - kID3v2PanelWidth});

    auto* layout = new QHBoxLayout(Panel);
    layout->setContentsMargins(4, 4, 4, 4);
    // The ID3v1 panel stands outside the splitter, so the user can't drag its width; the splitter
    // gets all that is left over.
    layout->addWidget(PanelID3v1);
    layout->addWidget(SplitterID3v2TxtPic, 1);
}

QWidget* TfrmTagEdit::BuildID3v1Panel() {
    auto* panel = new NarrowestPanel;
    panel->setObjectName(QStringLiteral("PanelID3v1"));
    cbID3v1 = new QCheckBox(QString::fromLatin1(TagKindCaption(TagKind::ID3v1).english));
    cbID3v1->setObjectName(QStringLiteral("cbID3v1"));
    // The limits follow the ID3v1 layout: 30 characters for a text, 4 for the year, and a track
    // number held in one byte, so three digits. The validators count characters and do not check
    // the value.
    edArtist1 = NewEdit("edArtist1", 30);
    edName1 = NewEdit("edName1", 30);
    edAlbum1 = NewEdit("edAlbum1", 30);
    edYear1 = NewEdit("edYear1", 4, Typing::Digits);
    edTrack1 = NewEdit("edTrack1", 3, Typing::Digits);
    platform::KeepRoomFor(edYear1, QStringLiteral("2004"));
    platform::KeepRoomFor(edTrack1, QStringLiteral("255"));
    // ID3v1 stores the genre as a number from a fixed list, so this box offers the list and takes
    // no free text.
    cbGenre1 = NewGenreBox("cbGenre1", false);
    edComment = NewEdit("edComment", 30);

    QFormLayout* form =
        NewSharedFieldsForm({edArtist1, edName1, edAlbum1, edYear1, edTrack1, cbGenre1, edComment}, '1');

    const auto button = [](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromLatin1(caption));
        b->setObjectName(QString::fromLatin1(name));
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a text
        // field would then press one of them.
        b->setAutoDefault(false);
        return b;
    };
    btnCopyFromID2 = button("btnCopyFromID2", "Copy from ID3v2");
    btnCopyToID2 = button("btnCopyToID2", "Copy to ID3v2");
    btnRefresh = button("btnRefresh", "Save Tags");
    btnClose = button("btnClose", "Close");
    // These buttons run the same handlers as the menu entries mCopyFromID2, mCopyToID2 and
    // mTagsRefresh, so a change to a handler shows in both places.
    connect(btnCopyFromID2, &QPushButton::clicked, this, &TfrmTagEdit::mCopyFromID2Click);
    connect(btnCopyToID2, &QPushButton::clicked, this, &TfrmTagEdit::mCopyToID2Click);
    connect(btnRefresh, &QPushButton::clicked, this, &TfrmTagEdit::mTagsRefreshClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
    auto* buttons = new QGridLayout;
    buttons->addWidget(btnCopyFromID2, 0, 0);
    buttons->addWidget(btnCopyToID2, 0, 1);
    buttons->addWidget(btnRefresh, 1, 0);
    buttons->addWidget(btnClose, 1, 1);

    AdvTabSet = new QTabBar;
    AdvTabSet->setObjectName(QStringLiteral("AdvTabSet"));
    // The tab positions are fixed meaning for other code: 0 is ID3v1 and 1 the extended tag.
    // BuildGrids, the constructor and FormShow go by these numbers.
    AdvTabSet->addTab(QString::fromLatin1(TagKindCaption(TagKind::ID3v1).english));
    AdvTabSet->addTab(QString::fromLatin1(switchCaption_->english));
    AdvTabSet->setShape(QTabBar::TriangularSouth);

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cbID3v1);
    layout->addLayout(form);
    // The spare height goes here, which keeps the fields at the top and the buttons and tabs at
    // the foot of the panel.
    layout->addStretch();
    layout->addLayout(buttons);
    layout->addWidget(AdvTabSet);
    layout->addStrut(kID3v1PanelWidth);
    return panel;
}

QWidget* TfrmTagEdit::BuildID3v2Panel() {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("PanelID3v2"));
    cbID3v2 = new QCheckBox(QString::fromLatin1(switchCaption_->english));
    cbID3v2->setObjectName(QStringLiteral("cbID3v2"));
    edArtist2 = NewEdit("edArtist2");
    edName2 = NewEdit("edName2");
    edAlbum2 = NewEdit("edAlbum2");
    edYear2 = NewEdit("edYear2", 6, Typing::Digits);
    // Unlike its ID3v1 counterpart, the track takes any text, since an ID3v2 track may be written
    // with the total, as in "12/12".
    edTrack2 = NewEdit("edTrack2");
    platform::KeepRoomFor(edYear2, QStringLiteral("2004"));
    platform::KeepRoomFor(edTrack2, QStringLiteral("12/12"));
    cbGenre2 = NewGenreBox("cbGenre2", true);
    // A combo box passes a validator on to its line edit and ignores it when it has none, so this
    // needs the box to have been made editable.
    cbGenre2->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral(".{0,%1}").arg(kExtendedGenreLength)), cbGenre2));
    memComment = NewMemo("memComment");
    // Room for two lines in the font the memo has now, plus 8 pixels: a line spacing of 17 gives
    // 42. The height is fixed here and does not follow a later change of font.
    memComment->setFixedHeight(2 * memComment->fontMetrics().lineSpacing() + 8);
    edComposer = NewEdit("edComposer");
    edOriginalArtist = NewEdit("edOriginalArtist");
    edCopyright = NewEdit("edCopyright");
    edURL = NewEdit("edURL");
    edCodedBy = NewEdit("edCodedBy");
    // Not made by NewCaption, as this label also acts as a link and needs its own font and cursor.
    // It still gets an object name and a buddy like the others.
    lblURL = new QLabel(QStringLiteral("URL"));
    lblURL->setObjectName(QStringLiteral("lblURL"));
    QFont underlined = lblURL->font();
    underlined.setUnderline(true);
    lblURL->setFont(underlined);
    lblURL->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so hovering and clicking are picked up in eventFilter.
    lblURL->installEventFilter(this);
    lblURL->setBuddy(edURL);

    QFormLayout* form =
        NewSharedFieldsForm({edArtist2, edName2, edAlbum2, edYear2, edTrack2, cbGenre2, memComment}, '2');
    form->addRow(NewCaption("lblComposer", "Composer", edComposer), edComposer);
    form->addRow(NewCaption("lblOriginalArtist", "Orig. Artist", edOriginalArtist), edOriginalArtist);
    form->addRow(NewCaption("lblCopyright", "Copyright", edCopyright), edCopyright);
    form->addRow(lblURL, edURL);
    form->addRow(NewCaption("lblCodedBy", "Encoded by", edCodedBy), edCodedBy);

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cbID3v2);
    layout->addLayout(form);
    layout->addStretch();
    // Narrower the boxes would be of no use; wider where the captions need it.
    layout->addStrut(kID3v2PanelMinimumWidth);
    return panel;
}

QWidget* TfrmTagEdit::BuildTextPicPanel() {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("PanelTextPic"));
    lblSongText = new QLabel(platform::toQString(Text(texts::TagEdit_lblSongText)));
    lblSongText->setObjectName(QStringLiteral("lblSongText"));
    memSongText = NewMemo("memSongText");
    lblSongText->setBuddy(memSongText);
    ThList = new QListWidget;
    ThList->setObjectName(QStringLiteral("ThList"));
    ThList->setViewMode(QListView::IconMode);
    ThList->setIconSize({kThumbnailSize, kThumbnailSize});
    // Several pictures can be selected at once with Ctrl or Shift, so handlers that work on the
    // selection must expect more than one item.
    ThList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ThList->setFixedHeight(kThumbnailSize + 24);
    edPicComment = NewEdit("edPicComment");
    lblPicNoChange = new QLabel(platform::toQString(Text(texts::TagEdit_lblPicNoChange)));
    lblPicNoChange->setObjectName(QStringLiteral("lblPicNoChange"));
    lblPicNoChange->hide();

    // The panel is captured only to ask its style for the standard icons. The buttons get their
    // parent later, from the layouts they are added to.
    const auto speedButton = [panel](const char* name, const char* hint, QStyle::StandardPixmap icon) {
        auto* button = new QToolButton;
        button->setObjectName(QString::fromLatin1(name));
        button->setToolTip(QString::fromLatin1(hint));
        button->setIcon(panel->style()->standardIcon(icon));
        button->setAutoRaise(true);
        return button;
    };
    sbtnLoadText = speedButton("sbtnLoadText", "Load Lyrics", QStyle::SP_DialogOpenButton);
    sbtnSaveText = speedButton("sbtnSaveText", "Save Lyrics", QStyle::SP_DialogSaveButton);
    connect(sbtnLoadText, &QToolButton::clicked, this, &TfrmTagEdit::mOpenTextClick);
    connect(sbtnSaveText, &QToolButton::clicked, this, &TfrmTagEdit::mSaveTextClick);
    auto* lyricsBar = new QHBoxLayout;
    lyricsBar->addWidget(lblSongText, 1);
    lyricsBar->addWidget(sbtnLoadText);
    lyricsBar->addWidget(sbtnSaveText);

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addStrut(kTextPicPanelMinimumWidth);
    layout->addLayout(lyricsBar);
    // Three lines of lyrics at least; the picture and its three lines of facts
    // take the rest of the panel's height.
    memSongText->setMinimumHeight(3 * memSongText->fontMetrics().lineSpacing() + 8);
    // The only stretch in this layout, so the lyrics take all the spare height.
    layout->addWidget(memSongText, 1);
    lblSongImg = new QLabel(platform::toQString(Text(texts::TagEdit_lblSongImg)));
    lblSongImg->setObjectName(QStringLiteral("lblSongImg"));
    sbtnLoadImg = speedButton("sbtnLoadImg", "Load Image from File", QStyle::SP_DialogOpenButton);
    sbtnSaveImg = speedButton("sbtnSaveImg", "Save Image to File", QStyle::SP_DialogSaveButton);
    sbtnDelPic = speedButton("sbtnDelPic", "Delete Current Image", QStyle::SP_TrashIcon);
    connect(sbtnLoadImg, &QToolButton::clicked, this, &TfrmTagEdit::mOpenPicClick);
    connect(sbtnSaveImg, &QToolButton::clicked, this, &TfrmTagEdit::mSavePicClick);
    connect(sbtnDelPic, &QToolButton::clicked, this, &TfrmTagEdit::mPicDelClick);
    auto* pictureBar = new QHBoxLayout;
    pictureBar->addWidget(lblSongImg, 1);
    pictureBar->addWidget(sbtnLoadImg);
    pictureBar->addWidget(sbtnSaveImg);
    pictureBar->addWidget(sbtnDelPic);
    // The labels start hidden, as no picture is listed yet, and hidden widgets take no room in the
    // grid layout. Their captions are English at first and can be found by object name.
    const auto infoLabel = [](const char* name, const char* caption) {
        auto* label = new QLabel(QString::fromLatin1(caption));
        label->setObjectName(QString::fromLatin1(name));
        label->hide();
        return label;
    };
    lblPicTypeCapt = infoLabel("lblPicTypeCapt", "Type:");
    lblPicType = infoLabel("lblPicType", "");
    lblPicSizeCapt = infoLabel("lblPicSizeCapt", "Size (bytes):");
    lblPicSize = infoLabel("lblPicSize", "");
    lblPicSizePixCapt = infoLabel("lblPicSizePixCapt", "Size:");
    lblPicSizePix = infoLabel("lblPicSizePix", "");
    // One caption and value per line: the panel is narrow at the window's first size.
    auto* info = new QGridLayout;
    info->setVerticalSpacing(0);
    info->addWidget(lblPicTypeCapt, 0, 0);
    info->addWidget(lblPicType, 0, 1);
    info->addWidget(lblPicSizePixCapt, 1, 0);
    info->addWidget(lblPicSizePix, 1, 1);
    info->addWidget(lblPicSizeCapt, 2, 0);
    info->addWidget(lblPicSize, 2, 1);
    info->setColumnStretch(1, 1);
    edPicComment->setToolTip(QStringLiteral("Comment to the Image"));
    // Filling the fields also changes the list's selection. Those changes are passed over, and
    // only a change outside a filling updates the picture's facts.
    connect(ThList, &QListWidget::itemSelectionChanged, this, [this] {
        if (!Flags.FieldsFilling())
            ShowSelectedPictureInfo();
    });
    connect(ThList, &QListWidget::itemDoubleClicked, this, &TfrmTagEdit::mPicFullSizeClick);

    layout->addLayout(pictureBar);
    layout->addWidget(ThList);
    layout->addLayout(info);
    layout->addWidget(edPicComment);
    layout->addWidget(lblPicNoChange);
    return panel;
}

void TfrmTagEdit::BuildGrids() {
    PanelSG = new QStackedWidget;
    PanelSG->setObjectName(QStringLiteral("PanelSG"));
    // The views only display sg and sgid3v1, which are members of the window. They must therefore
    // be deleted before those members go, which the destructor does by hand.
    sgView = new platform::GridView(sg);
    sgView->setObjectName(QStringLiteral("sg"));
    sgid3v1View = new platform::GridView(sgid3v1);
    sgid3v1View->setObjectName(QStringLiteral("sgid3v1"));
    grids_.Attach({sgView, sgid3v1View, AdvTabSet});
    // Each grid is called by the tab of the tags it holds.
    platform::NameAfter(sgid3v1View, [this] { return AdvTabSet->tabText(0); });
    platform::NameAfter(sgView, [this] { return AdvTabSet->tabText(1); });
    // The column stays in the grid's data and is still reached by its number; only the user does
    // not see it.
    sgid3v1.hideColumn(v1CatalogRow);
    SetGridHeaders();
    // PanelSG receives its pages in the order of this list, so page 0 is the extended grid and
    // page 1 the ID3v1 grid. That is the reverse of the tabs in AdvTabSet, so a tab index can't be
    // used as a page index.
    for (platform::GridView* view : {sgView, sgid3v1View}) {
        // A click on a header only selects.
        view->setSortingEnabled(sgCanSort(0));
        view->fitColumnWidths();
        view->setHomeEndKeys(platform::GridViewLook::HomeEnd::FirstLastRow);
        // One function of the column number serves both grids, which works for the shared fields
        // because they have the same numbers in each.
        view->setEditorKindProvider([](int col, int) { return sgid3v1GetEditorType(col); });
        // Both filters are needed: a scroll area's key and focus events go to the view itself,
        // while mouse events go to its viewport.
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
        connect(view, &platform::GridView::cellDoubleClicked, this, &TfrmTagEdit::sgid3v1DblClickCell);
        PanelSG->addWidget(view);
    }
    // The view does not take ownership of a delegate set this way, so each delegate gets its view
    // as parent. Its callback passes every change of the text in the cell editor to the window
    // while the edit is still open.
    sgView->setItemDelegate(new TagEditCellDelegate(
        *sgView, [this](int col, int row, const std::string& text) { sgEditChange(col, row, text); },
        sgView));
    sgid3v1View->setItemDelegate(new TagEditCellDelegate(
        *sgid3v1View,
        [this](int col, int row, const std::string& text) { sgid3v1EditChange(col, row, text); },
        sgid3v1View));
    // Must follow setItemDelegate, since itemDelegate() would otherwise return the default
    // delegate, which is no longer used. The signal closeEditor comes when an edit is given up as
    // well as when it is committed.
    connect(sgView->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] { sgEditingDone(sg); });
    connect(sgid3v1View->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this] { sgEditingDone(sgid3v1); });
    sg.setCanEditCell([this](int col, int row) { return sgCanEditCell(col, row); });
    sgid3v1.setCanEditCell([this](int col, int row) { return sgid3v1CanEditCell(col, row); });
    // Watching starts after the headers are set, so writing them does not run the change handlers.
    // The first group serves sg and the second sgid3v1; both share sgAutoDeleteRow.
    grids_.Watch(
        {[this] { sgCellsChanged(); }, [this] { sgSelectionChanged(); }, [this] { sgAutoDeleteRow(); }},
        {[this] { sgid3v1CellsChanged(); }, [this] { sgid3v1SelectionChanged(); },
         [this] { sgAutoDeleteRow(); }});
    AdvPopupMenuSg = BuildGridPopup(false);
    AdvPopupMenuSgV1 = BuildGridPopup(true);
}

void TfrmTagEdit::SetGridHeaders() {
    SetHeaders(sg, TagEditTagTextCount, TagEditColumnCount);
    // One column less than the grid has, to leave out the hidden v1CatalogRow. The grid has 11
    // columns, 7 of them texts; columns 7 to 9 get the three row captions, and column 10 would
    // read past the end of kRowCaptions.
    SetHeaders(sgid3v1, TagEditV1TextCount, TagEditV1ColumnCount - 1);
}

void TfrmTagEdit::BuildMenu() {
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    // Sets the tick before the caller connects anything, so the starting state runs no handler.
    // The object name is set apart from the caption, so the entry can still be found once the
    // caption is translated.
    const auto item = [this](QMenu* menu, const char* name, const char* caption, bool checkable = false,
                             bool checked = false) {
        QAction* action = menu->addAction(QString::fromLatin1(caption));
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(checkable);
        action->setChecked(checked);
        return action;
    };
    QMenu* file = MainMenu->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("mFile"));
    mAddFiles = item(file, "mAddFiles", "Add Files");
    mAddFiles->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(mAddFiles, &QAction::triggered, this, &TfrmTagEdit::mAddFilesClick);
    mAddFolder = item(file, "mAddFolder", "Add Folder");
    mAddFolder->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    connect(mAddFolder, &QAction::triggered, this, &TfrmTagEdit::mAddFolderClick);
    file->addSeparator();
    QMenu* lyrics = file->addMenu(platform::toQString(Text(texts::TagEdit_lblSongText)));
    lyrics->setObjectName(QStringLiteral("mSongText"));
    mOpenText = item(lyrics, "mOpenText", "Open");
    connect(mOpenText, &QAction::triggered, this, &TfrmTagEdit::mOpenTextClick);
    mSaveText = item(lyrics, "mSaveText", "Save");
    connect(mSaveText, &QAction::triggered, this, &TfrmTagEdit::mSaveTextClick);
    file->addSeparator();
    mTagsRefresh = item(file, "mTagsRefresh", "Save Tags");
    // Return and the keypad's Enter are different keys to Qt, so both are listed.
    mTagsRefresh->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    connect(mTagsRefresh, &QAction::triggered, this, &TfrmTagEdit::mTagsRefreshClick);
    file->addSeparator();
    mClose = item(file, "mClose", "Close");
    mClose->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));
    connect(mClose, &QAction::triggered, this, &QDialog::close);

    QMenu* edit = MainMenu->addMenu(QStringLiteral("Edit"));
    edit->setObjectName(QStringLiteral("mEdit"));
    // Undo and Redo each exist twice: a working entry with shortcut and handler, and a disabled
    // twin with the same caption and neither of the two.
    mUndo = item(edit, "mUndo", "Undo");
    mUndoDiz = item(edit, "mUndoDiz", "Undo");
    mUndoDiz->setEnabled(false);
    mRedo = item(edit, "mRedo", "Redo");
    mRedoDiz = item(edit, "mRedoDiz", "Redo");
    mRedoDiz->setEnabled(false);
    mUndo->setShortcut(QKeySequence::Undo);
    mRedo->setShortcut(QKeySequence::Redo);
    connect(mUndo, &QAction::triggered, this, &TfrmTagEdit::mUndoClick);
    connect(mRedo, &QAction::triggered, this, &TfrmTagEdit::mRedoClick);
    edit->addSeparator();
    mDelRow = item(edit, "mDelRow", "Remove Items");
    mDelRow->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    connect(mDelRow, &QAction::triggered, this, &TfrmTagEdit::mDelRowClick);
    mSelAll = item(edit, "mSelAll", "Select All");
    connect(mSelAll, &QAction::triggered, this, &TfrmTagEdit::mSelAllClick);
    mTagTrack = item(edit, "mTagTrack", "Track Numbering");
    mTagTrack->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(mTagTrack, &QAction::triggered, this, &TfrmTagEdit::mTagTrackClick);
    edit->addSeparator();
    mClear = item(edit, "mClear", "Clear Fields");
    connect(mClear, &QAction::triggered, this, &TfrmTagEdit::mClearClick);
    mClearSg = item(edit, "mClearSg", "Clear Selected");
    connect(mClearSg, &QAction::triggered, this, &TfrmTagEdit::mClearSgClick);
    mEditSg = item(edit, "mEditSg", "Edit");
    connect(mEditSg, &QAction::triggered, this, &TfrmTagEdit::mEditSgClick);
    edit->addSeparator();
    // The arrow in the caption points at the tag that is written: this entry fills ID3v1 from the
    // extended tag, mCopyToID2 does the opposite.
    mCopyFromID2 = item(edit, "mCopyFromID2", "ID3v1 <= ID3v2");
    mCopyFromID2->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_1));
    connect(mCopyFromID2, &QAction::triggered, this, &TfrmTagEdit::mCopyFromID2Click);
    mCopyToID2 = item(edit, "mCopyToID2", "ID3v1 => ID3v2");
    mCopyToID2->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_2));
    connect(mCopyToID2, &QAction::triggered, this, &TfrmTagEdit::mCopyToID2Click);
    // Kept for this run only.
    mReplaceOnlyEmpty = item(edit, "mReplaceOnlyEmpty", "Fill Empty Fields Only", true, false);

    QMenu* view = MainMenu->addMenu(QStringLiteral("View"));
    view->setObjectName(QStringLiteral("mView"));
    // The three entries start ticked because BuildPanels leaves all three panels visible.
    mID3v1Edit = item(view, "mID3v1Edit", "ID3v1 Editing", true, true);
    mID3v2Edit = item(view, "mID3v2Edit", "ID3v2 Editing", true, true);
    mTextPicEdit = item(view, "mTextPicEdit", "Image and Lyrics", true, true);
    connect(mID3v1Edit, &QAction::triggered, this, &TfrmTagEdit::mID3v1EditClick);
    connect(mID3v2Edit, &QAction::triggered, this, &TfrmTagEdit::mID3v2EditClick);
    connect(mTextPicEdit, &QAction::triggered, this, &TfrmTagEdit::mTextPicEditClick);
    view->addSeparator();
    mID3v1TagsTab = item(view, "mID3v1TagsTab", "ID3v1 Tags Tab", true, true);
    mID3v2TagsTab = item(view, "mID3v2TagsTab", "ID3v2 Tags Tab", true);
    mID3v1TagsTab->setShortcut(QKeySequence(Qt::ALT | Qt::Key_1));
    mID3v2TagsTab->setShortcut(QKeySequence(Qt::ALT | Qt::Key_2));
    // An action group is exclusive by default, so ticking one of the two entries clears the other.
    auto* tabs = new QActionGroup(this);
    tabs->addAction(mID3v1TagsTab);
    tabs->addAction(mID3v2TagsTab);
    connect(mID3v1TagsTab, &QAction::triggered, this, &TfrmTagEdit::mID3v1TagsTabClick);
    connect(mID3v2TagsTab, &QAction::triggered, this, &TfrmTagEdit::mID3v2TagsTabClick);

    // The menu bar shows its menus in the order they are added, so the picture menu stands here,
    // after View and before Options.
    BuildPictureMenu();
    BuildServiceMenu();

    QMenu* options = MainMenu->addMenu(QStringLiteral("Options"));
    options->setObjectName(QStringLiteral("mProperties"));
    mSaveID3v1 = item(options, "mSaveID3v1", "Save ID3v1", true, true);
    mSaveID3v2 = item(options, "mSaveID3v2", "Save ID3v2", true, true);
    options->addSeparator();
    mColorHighlight = item(options, "mColorHighlight", "Color Highlighting", true, true);
    mClearGrid = item(options, "mClearGrid", "Clear the Grid on Close", true, true);
    mRefreshInCatalog = item(options, "mRefreshInCatalog", "Refresh Tags in a Catalog", true, true);
    mSynchGridPos = item(options, "mSynchGridPos", "Synchronize Selected Positions", true, false);
    connect(mColorHighlight, &QAction::triggered, this, &TfrmTagEdit::mColorHighlightClick);
    // While the catalog takes the results, the grid must be emptied at every close:
    // its rows name catalog rows that may be gone by the next showing.
    connect(mRefreshInCatalog, &QAction::toggled, this, [this](bool on) {
        if (on)
            mClearGrid->setChecked(true);
        mClearGrid->setEnabled(!on);
    });
    // The tick of mRefreshInCatalog was set before the connection above existed, so its handler
    // has not run. Only the enabled state must be caught up here, as mClearGrid was created
    // ticked.
    mClearGrid->setEnabled(!mRefreshInCatalog->isChecked());
}

void TfrmTagEdit::BuildPictureMenu() {
    QMenu* image = MainMenu->addMenu(platform::toQString(Text(texts::TagEdit_lblSongImg)));
    // The menu's own action, which stands for the whole menu in the bar; through it the menu can
    // be disabled or hidden.
    mPic = image->menuAction();
    mPic->setObjectName(QStringLiteral("mPic"));
    const auto item = [this, image](const char* name, const char* caption, void (TfrmTagEdit::*handler)()) {
        QAction* action = image->addAction(QString::fromLatin1(caption));
        action->setObjectName(QString::fromLatin1(name));
        // A null handler makes a disabled entry. That suits the twins mSavePicDiz and mPicDelDiz,
        // which only repeat the caption of a working entry.
        if (handler != nullptr)
            connect(action, &QAction::triggered, this, handler);
        else
            action->setEnabled(false);
        return action;
    };
    mOpenPic = item("mOpenPic", "Load From File...", &TfrmTagEdit::mOpenPicClick);
    mSavePic = item("mSavePic", "Save Selected...", &TfrmTagEdit::mSavePicClick);
    mSavePicDiz = item("mSavePicDiz", "Save Selected...", nullptr);
    mSaveAllPic = item("mSaveAllPic", "Save All...", &TfrmTagEdit::mSaveAllPicClick);
    image->addSeparator();
    mPicDel = item("mPicDel", "Delete Selected", &TfrmTagEdit::mPicDelClick);
    mPicDelDiz = item("mPicDelDiz", "Delete Selected", nullptr);
    mPicDelAll = item("mPicDelAll", "Delete All...", &TfrmTagEdit::mPicDelAllClick);
    image->addSeparator();
    mPicFullSize = item("mPicFullSize", "Show in Full Size", &TfrmTagEdit::mPicFullSizeClick);
    mPicAnimate = item("mPicAnimate", "Animated", nullptr);
    mPicAnimate->setCheckable(true);
    mPicAnimate->setChecked(true);
    // The entries are brought up to date by mPicClick just before the menu opens, so changes to
    // the picture list need not do it.
    connect(image, &QMenu::aboutToShow, this, &TfrmTagEdit::mPicClick);
    // The list's pop-up holds the same commands.
    AdvPopupMenuImg = new QMenu(this);
    AdvPopupMenuImg->setObjectName(QStringLiteral("AdvPopupMenuImg"));
    // The pop-up shares the action objects, so a state set by mPicClick holds in both menus. The
    // list is copied at this moment; an entry added to the menu further down would be missing from
    // the pop-up.
    AdvPopupMenuImg->addActions(image->actions());
    ThList->setContextMenuPolicy(Qt::CustomContextMenu);
    platform::OpenPopupByKeys(ThList);
    // The signal aboutToShow belongs to the other menu, so mPicClick has to be called here too.
    // The position comes in the viewport's coordinates, as is usual for scroll areas, and is
    // mapped from there.
    connect(ThList, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        mPicClick();
        AdvPopupMenuImg->popup(ThList->viewport()->mapToGlobal(at));
    });
    // Gives the entries their state for the empty list before a menu is first opened.
    mPicClick();
}

void TfrmTagEdit::BuildStatusBar() {
    AdvStatusBar = new QStatusBar;
    AdvStatusBar->setObjectName(QStringLiteral("AdvStatusBar"));
    AdvStatusBar->setSizeGripEnabled(true);
    // The last panel is told apart by i + 1 == StatusPanels.size(). It is a PathLabel, and its
    // stretch of 1 gives it the width the others leave.
    for (size_t i = 0; i < StatusPanels.size(); ++i) {
        // The last panel shows the current row's path.
        StatusPanels[i] = i + 1 == StatusPanels.size() ? new platform::PathLabel : new QLabel;
        StatusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        // A label otherwise guesses whether its text is rich text, and a file name that holds
        // something like "<b>" would be shown as formatting.
        StatusPanels[i]->setTextFormat(Qt::PlainText);
        StatusPanels[i]->setMinimumWidth(kStatusPanelWidths[i]);
        AdvStatusBar->addWidget(StatusPanels[i], i + 1 == StatusPanels.size() ? 1 : 0);
    }
}

// Sends the field's events through eventFilter. There every watched object other than the two grid
// views counts as a field when it gets the focus.
void TfrmTagEdit::WatchFocus(QWidget* field) {
    field->installEventFilter(this);
}

bool TfrmTagEdit::eventFilter(QObject* watched, QEvent* event) {
    // Comes first because a true result ends the event here: neither the steps below nor the
    // widget itself will see it.
    if (ServiceEvent(watched, event))
        return true;
    // Runs before the field handles the key, and the key is still passed on, so the typed
    // character arrives after the marker has been dealt with.
    if (event->type() == QEvent::KeyPress)
        ReplaceMarkerOnTyping(watched, *static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::FocusIn) {
        // Whatever gets the focus, grid or field, the user's next typing is theirs.
        if (watched == sgView || watched == sgid3v1View)
            sgEnter();
        else
            edTrack1Enter();
    } else if (watched == lblURL) {
        if (event->type() == QEvent::Enter)
            lblURL->setStyleSheet(QStringLiteral("color: palette(link);"));
        else if (event->type() == QEvent::Leave)
            lblURL->setStyleSheet(QString());
        else if (event->type() == QEvent::MouseButtonRelease)
            lblURLClick();
    }
    // The hover, focus and key steps above do not consume the event; the base class decides
    // whether it goes on to the widget.
    return TForm::eventFilter(watched, event);
}

void TfrmTagEdit::showEvent(QShowEvent* event) {
    TForm::showEvent(event);
    // A spontaneous show comes from the window system, for instance when a minimised window is
    // restored. Running FormShow then would call ClearModified in the middle of the user's work.
    if (!event->spontaneous())
        FormShow();
}

// Runs each time the program shows the window, not just once, so whatever is added here must bear
// being repeated.
void TfrmTagEdit::FormShow() {
    grids_.ClearModified();
    // The cast finds the QVBoxLayout the constructor gave the window; with a layout of another
    // class in its place, a null pointer would be passed.
    playerHost_.Take(qobject_cast<QBoxLayout*>(layout()), AdvStatusBar);
    // Tab 1 is the extended grid. The focus it gets here also passes through eventFilter and so
    // reaches sgEnter; on the other tab the focus is left as it is.
    if (AdvTabSet->currentIndex() == 1)
        sgView->setFocus();
}

}  // namespace sv

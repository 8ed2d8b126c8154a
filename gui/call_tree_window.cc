// Widgets of the call tree window and their binding to the model. The tree
// view asks for an item's children when it expands it; the model makes them
// then and tells the view how many rows it adds.
#include "gui/call_tree_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/text.h"
#include "gui/window_places.h"

namespace quillon::gui {

namespace {

using C = OLTreeControl;

// A closed folder, an open folder and a page, drawn at 16 by 16.
QIcon DrawPicture(OutlinePicture picture) {
  QPixmap pixmap(16, 16);
  // A new QPixmap has undefined contents, and the shapes do not cover all of the square.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  // Without smoothing, lines at whole coordinates stay one pixel wide and sharp.
  p.setRenderHint(QPainter::Antialiasing, false);
  const QColor edge(0x80, 0x60, 0x00);
  switch (picture) {
    case OutlinePicture::kClosed:
      p.setPen(edge);
      p.setBrush(QColor(0xF0, 0xC8, 0x40));
      p.drawRect(1, 3, 6, 2);
      // A one-pixel outline makes drawRect reach one pixel beyond the given size: this one covers
      // x from 1 to 14 and y from 4 to 13, inside the 16 by 16 picture.
      p.drawRect(1, 4, 13, 9);
      break;
    case OutlinePicture::kOpen: {
      p.setPen(edge);
      p.setBrush(QColor(0xD8, 0xA8, 0x20));
      p.drawRect(1, 3, 6, 2);
      p.drawRect(1, 4, 12, 9);
      // The front flap is a slanted shape drawn last, over the back of the folder, so that the
      // folder looks open.
      QPainterPath front;
      front.moveTo(1, 13);
      front.lineTo(4, 7);
      front.lineTo(15, 7);
      front.lineTo(12, 13);
      front.closeSubpath();
      p.setBrush(QColor(0xFF, 0xE0, 0x70));
      p.drawPath(front);
      break;
    }
    case OutlinePicture::kLeaf:
      p.setPen(QColor(0x40, 0x40, 0x40));
      p.setBrush(Qt::white);
      p.drawRect(3, 1, 10, 13);
      p.setPen(QColor(0x30, 0x60, 0xC0));
      // Draws three lines of text, at y = 4, 7 and 10; the next step, 13, is past the limit.
      for (int y = 4; y <= 11; y += 3) p.drawLine(5, y, 11, y);
      break;
  }
  return QIcon(pixmap);
}

// The icons are drawn once, on the first call, which must come after the Qt application object
// exists because QPixmap needs it. The enum value is the array index, so the order of the list
// must follow the enum's values.
const QIcon& Picture(OutlinePicture picture) {
  static const std::array<QIcon, 3> icons = {DrawPicture(OutlinePicture::kClosed),
                                             DrawPicture(OutlinePicture::kOpen),
                                             DrawPicture(OutlinePicture::kLeaf)};
  return icons[static_cast<size_t>(picture)];
}

}  // namespace

// ---- the items

QModelIndex CallTreeItems::IndexOf(int32_t item) const {
  // An item number outside the list, such as the -1 that ItemOf gives for an invalid index,
  // becomes the invalid index, which Qt takes as the root. This lets callers pass "no parent"
  // without a special case.
  if (item < 0 || item >= model_.ItemCount()) return {};
  // The item number travels in the index's internal id, where ItemOf reads it back; the row comes
  // from the model.
  return createIndex(model_.Item(item).row, 0, static_cast<quintptr>(item));
}

// Has to run before the model's list grows, since the present row count is taken as the first new
// row: with 4 children and 3 to come, rows 4 to 6 are announced. The count must be at least 1, and
// EndAdding must follow once the items are in.
void CallTreeItems::BeginAdding(int32_t parent, int count) {
  const int first = rowCount(IndexOf(parent));
  beginInsertRows(IndexOf(parent), first, first + count - 1);
}

void CallTreeItems::Changed(int32_t item) {
  const QModelIndex i = IndexOf(item);
  // Only the picture is announced as changed, so a view need not refresh the text.
  emit dataChanged(i, i, {Qt::DecorationRole});
}

QModelIndex CallTreeItems::index(int row, int column, const QModelIndex& parent) const {
  if (column != 0 || row < 0) return {};
  // The root has no item of its own; its rows are the model's top items.
  const std::vector<int32_t>& rows =
      parent.isValid() ? model_.Item(ItemOf(parent)).children : model_.TopItems();
  if (static_cast<size_t>(row) >= rows.size()) return {};
  return createIndex(row, 0, static_cast<quintptr>(rows[static_cast<size_t>(row)]));
}

QModelIndex CallTreeItems::parent(const QModelIndex& index) const {
  if (!index.isValid()) return {};
  // For a top item the parent number is no valid item, and IndexOf turns that into the root index.
  return IndexOf(model_.Item(ItemOf(index)).parent);
}

int CallTreeItems::rowCount(const QModelIndex& parent) const {
  // By Qt's convention only column 0 carries children.
  if (parent.column() > 0) return 0;
  const std::vector<int32_t>& rows =
      parent.isValid() ? model_.Item(ItemOf(parent)).children : model_.TopItems();
  return static_cast<int>(rows.size());
}

int CallTreeItems::columnCount(const QModelIndex&) const { return 1; }

bool CallTreeItems::hasChildren(const QModelIndex& parent) const {
  if (!parent.isValid()) return !model_.TopItems().empty();
  const CallTreeItem& item = model_.Item(ItemOf(parent));
  // Until the children are made, the model's has_children decides whether an expander is shown, so
  // nothing is built just to draw a row. Afterwards the real list counts, and an item that turned
  // out empty loses its expander.
  return item.made ? !item.children.empty() : item.has_children;
}

bool CallTreeItems::canFetchMore(const QModelIndex& parent) const {
  // The root never fetches, because its top items are already in the model.
  return parent.isValid() && model_.CanMake(ItemOf(parent));
}

// No insert calls here: the rows are announced through ChildrenAdding and ChildrenAdded, which
// wrap the model's change in BeginAdding and EndAdding.
void CallTreeItems::fetchMore(const QModelIndex& parent) { model_.MakeChildren(ItemOf(parent)); }

QVariant CallTreeItems::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const CallTreeItem& item = model_.Item(ItemOf(index));
  if (role == Qt::DisplayRole) return Q(item.text);
  if (role == Qt::DecorationRole) return Picture(item.picture);
  return {};
}

Qt::ItemFlags CallTreeItems::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Lets the view skip its questions about children for this row.
  if (!model_.Item(ItemOf(index)).has_children) flags |= Qt::ItemNeverHasChildren;
  return flags;
}

// ---- the tree view

void OutlineView::keyPressEvent(QKeyEvent* event) {
  OutlineKey key;
  switch (event->key()) {
    // QTreeView's own "*" expands everything below the current row; here the model gets the key
    // first.
    case Qt::Key_Asterisk:
      key = OutlineKey::kStar;
      break;
    // Return is the main keyboard's key and Enter the keypad's; both count as one.
    case Qt::Key_Return:
    case Qt::Key_Enter:
      key = OutlineKey::kEnter;
      break;
    case Qt::Key_Escape:
      key = OutlineKey::kEscape;
      break;
    default:
      QTreeView::keyPressEvent(event);
      return;
  }
  // With no handler set, or when the handler answers false, the key keeps its usual meaning in
  // QTreeView.
  if (on_key && on_key(key)) {
    event->accept();
  } else {
    QTreeView::keyPressEvent(event);
  }
}

// ---- the window

CallTreeView::CallTreeView(std::unique_ptr<CallTreeModel> model)
    : QWidget(nullptr, Qt::Window),
      model_(std::move(model)),
      items_(*model_),
      place_(this, WindowId::kOLTree, true) {
  setObjectName(Info(WindowId::kOLTree).name);
  // The window belongs to whoever holds its unique_ptr. If Qt also deleted it on closing, it would
  // be destroyed twice.
  setAttribute(Qt::WA_DeleteOnClose, false);
  auto* outer = new QVBoxLayout(this);
  tree_ = new OutlineView(this);
  tree_->setObjectName(Info(C::kOutline).name);
  tree_->setHeaderHidden(true);
  tree_->setUniformRowHeights(true);  // the rows are all alike: no measuring of 300,000
  // Double clicks go to the model through the connection below; if the view expanded the row as
  // well, the two would act on the same click.
  tree_->setExpandsOnDoubleClick(false);
  tree_->setAnimated(false);
  // setModel creates the selection model, so the connection to selectionModel() below must come
  // after it.
  tree_->setModel(&items_);
  outer->addWidget(tree_, 1);
  auto* row = new QHBoxLayout();
  for (C id : {C::kReport, C::kExpand, C::kCollapse}) {
    auto* button = new QPushButton(Q(Info(id).caption), this);
    button->setObjectName(Info(id).name);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, id] { model_->ButtonClicked(id); });
    buttons_[static_cast<size_t>(id)] = button;
    row->addWidget(button);
  }
  row->addStretch(1);
  outer->addLayout(row);
  resize(420, 480);

  tree_->on_key = [this](OutlineKey key) {
    // The model acts on its own selection, so that is brought in line with the view's current row
    // before the key is passed on. With no current row it receives -1.
    model_->Select(CallTreeItems::ItemOf(tree_->currentIndex()));
    return model_->KeyPressed(key);
  };
  connect(tree_, &QTreeView::expanded, this, [this](const QModelIndex& index) {
    // updating_ is true while this class itself changes the tree, so only the user's expanding and
    // collapsing reaches the model and nothing echoes back.
    if (!updating_) model_->SetExpanded(CallTreeItems::ItemOf(index), true);
  });
  connect(tree_, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
    if (!updating_) model_->SetExpanded(CallTreeItems::ItemOf(index), false);
  });
  connect(tree_, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
    model_->DoubleClicked(CallTreeItems::ItemOf(index));
  });
  connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (!updating_) model_->Select(CallTreeItems::ItemOf(current));
          });
  // Attached only now because the listener's methods use the widgets built above.
  model_->SetPlace(&place_);
  model_->SetListener(this);
  setWindowTitle(Q(model_->Caption()));
  // What the model opened while building (the first items of the selected
  // file and procedure trees).
  ShowAllExpanded();
  ShowSelection();
}

CallTreeView::~CallTreeView() {
  // place_ and items_ are destroyed before model_, which is declared first, so the model must let
  // go of both pointers while they are still valid.
  model_->SetListener(nullptr);
  model_->SetPlace(nullptr);
}

void CallTreeView::ChildrenAdding(int32_t parent, int count) { items_.BeginAdding(parent, count); }

void CallTreeView::ChildrenAdded(int32_t) { items_.EndAdding(); }

void CallTreeView::Reshaping() {
  // Stays true until Reshaped, so that signals the view sends during the reset do not alter the
  // model. Each Reshaping needs its Reshaped, or the user's actions would go on being ignored.
  updating_ = true;
  items_.BeginReset();
}

void CallTreeView::Reshaped() {
  // The reset must end before rows are expanded or selected, because only then may the view ask
  // for the new indexes. updating_ is cleared last, after both are restored.
  items_.EndReset();
  ShowAllExpanded();
  ShowSelection();
  updating_ = false;
}

void CallTreeView::ItemChanged(int32_t item) {
  items_.Changed(item);
  ShowExpanded(item);
}

void CallTreeView::ShowExpanded(int32_t item) {
  // The old value is put back at the end, not false, because these helpers also run inside a
  // reshape that still needs the flag set.
  const bool was = updating_;
  updating_ = true;
  const QModelIndex index = items_.IndexOf(item);
  const bool expanded = model_->Item(item).expanded;
  if (tree_->isExpanded(index) != expanded) tree_->setExpanded(index, expanded);
  updating_ = was;
}

// After a reset the view has forgotten every expanded row; it lays out once
// when it next paints, so marking them all costs no layout each.
void CallTreeView::ShowAllExpanded() {
  const bool was = updating_;
  updating_ = true;
  tree_->LayOutLater();
  for (int32_t i = 0; i < model_->ItemCount(); ++i) {
    const CallTreeItem& item = model_->Item(i);
    if (item.expanded && !item.children.empty()) tree_->expand(items_.IndexOf(i));
  }
  updating_ = was;
}

void CallTreeView::ShowSelection() {
  const bool was = updating_;
  updating_ = true;
  const QModelIndex index = items_.IndexOf(model_->Selected());
  // With nothing selected in the model, the view's current row is left as it is.
  if (index.isValid()) tree_->setCurrentIndex(index);
  updating_ = was;
}

void CallTreeView::Shown() {
  QPalette pal = palette();
  if (model_->PurpleBackground()) {
    // Window colour alone shows nothing unless the widget fills its own background, hence the call
    // that follows.
    pal.setColor(QPalette::Window, VbColor(kFileTreeBackColor));
    setAutoFillBackground(true);
  }
  setPalette(pal);
  ShowPlaced(this, true);
  raise();
  activateWindow();
  // Gives the outline the keyboard, so its keys work as soon as the window appears.
  tree_->setFocus();
}

// Only hides the widget; the object lives on until its owner drops it.
void CallTreeView::Unloaded() { hide(); }

void CallTreeView::closeEvent(QCloseEvent* event) {
  // Closing from the title bar goes through the model's own unloading too. Accepting the event
  // then lets Qt hide the window.
  model_->Unload();
  event->accept();
}

}  // namespace quillon::gui

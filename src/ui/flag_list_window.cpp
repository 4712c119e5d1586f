// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "flag_list_window.h"

#include "catalogue.h"
#include "error_report.h"
#include "flag_cell_delegate.h"
#include "flag_grid_model.h"
#include "fonts.h"
#include "picture_button.h"
#include "screen_centre.h"

#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableView>
#include <QToolButton>

namespace mv {

namespace {

constexpr int RowHeight = 82;
constexpr int FlagWidth = 122;
constexpr int NameWidth = 300;

} // namespace

TfrmLista::TfrmLista(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmLista"));
    setWindowTitle(QStringLiteral("Morvik Vexilaris | Lista"));
    // The window icon is left unset, so it is the application's icon.
    setFont(tahoma(11));
    setFixedSize(ClientWidth, ClientHeight);
    setSizeGripEnabled(false);
    // An error there is reported; the window is made all the same, its grid empty.
    runHandler([this] { FormCreate(); });
}

TfrmLista::~TfrmLista() = default;

void TfrmLista::createControls() {
    if (GL)
        return;
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setGeometry(0, 0, ClientWidth, 50);

    Edit1 = new QLineEdit(Panel1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(128, 20, 113, 24);
    Edit1->setFont(tahoma(13));
    // The cap keeps a huge paste from stalling the box's own text layout (a
    // 10,000-character right-to-left text costs 30 ms a key).
    Edit1->setMaxLength(FilterMaxLength);
    Edit1->setAccessibleName(QStringLiteral("Filtro"));

    Sair = pictureButton(Panel1, "Sair", "exit", QStringLiteral("Sair"), {407, 5, 40, 40});

    GL = new QTableView(this);
    GL->setObjectName(QStringLiteral("GL"));
    GL->setGeometry(0, 50, ClientWidth, ClientHeight - 50);
    GL->horizontalHeader()->hide();
    GL->verticalHeader()->hide();
    GL->setSortingEnabled(false);
    GL->setShowGrid(true);
    GL->setWordWrap(false);
    GL->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid for the filter box instead of walking its cells.
    GL->setTabKeyNavigation(false);
    GL->setSelectionMode(QAbstractItemView::SingleSelection);
    GL->setSelectionBehavior(QAbstractItemView::SelectItems);
    GL->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GL->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Every row has the same height, so the view never measures a row.
    GL->verticalHeader()->setMinimumSectionSize(1);
    GL->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    GL->verticalHeader()->setDefaultSectionSize(RowHeight);
    GL->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    GL->setItemDelegate(new FlagCellDelegate(GL));
    GL->setAccessibleName(QStringLiteral("Lista de bandeiras"));

    setTabOrder(Edit1, GL);
    // First in the tab order: the box has the focus when the window first opens.
    Edit1->setFocus();

    connect(Edit1, &QLineEdit::textChanged, this,
            [this] { runHandler([this] { Edit1Change(); }); });
    connect(Sair, &QToolButton::clicked, this, [this] { runHandler([this] { SairClick(); }); });

    if (!model_)
        return;
    QItemSelectionModel *oldSelection = GL->selectionModel();
    GL->setModel(model_);
    delete oldSelection;
    GL->setColumnWidth(FlagGridModel::FlagColumn, FlagWidth);
    GL->setColumnWidth(FlagGridModel::NameColumn, NameWidth);
}

void TfrmLista::FormCreate() {
    // The model sorts the rows as it takes them; a flag's picture is decoded
    // only when its cell is first painted.
    model_ = new FlagGridModel(catalogueCellTexts(), this);
}

void TfrmLista::Edit1Change() {
    if (!model_)
        return;
    model_->NarrowDown(Edit1->text());
    // The narrowed rows from their first, whatever was scrolled before.
    GL->scrollToTop();
}

void TfrmLista::SairClick() {
    // Emptying a non-empty box is a change of its text, handled here within
    // SairClick: an error in it ends SairClick before the window closes.
    if (!Edit1->text().isEmpty()) {
        {
            const QSignalBlocker noEcho(Edit1);
            Edit1->setText(QString());
        }
        Edit1Change();
    }
    close();
}

void TfrmLista::setVisible(bool visible) {
    if (visible)
        createControls();
    if (visible && !isVisible())
        centreOnScreen(*this);
    QDialog::setVisible(visible);
}

void TfrmLista::keyPressEvent(QKeyEvent *event) {
    // Escape does not close this window: only the title bar and Sair do.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace mv

#include "ulista.h"

namespace mv {

TfrmLista::TfrmLista(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Morvik Vexilaris | Lista"));
    setFixedSize(457, 462);
}

} // namespace mv

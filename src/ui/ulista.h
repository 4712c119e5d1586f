#pragma once

#include <QDialog>

namespace mv {

// The flag list window: every flag beside its name, narrowed by a filter box.
class TfrmLista : public QDialog {
    Q_OBJECT
public:
    explicit TfrmLista(QWidget *parent = nullptr);
};

} // namespace mv

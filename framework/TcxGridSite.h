#pragma once

#include <QTableView>

// The inner site of the newer (DevExpress-style) grid. Forms of generation 5 leave the Enter
// key to it; it is told apart from the classic TDBGrid by its class.
class TcxGridSite : public QTableView {
    Q_OBJECT
public:
    explicit TcxGridSite(QWidget* parent = nullptr) : QTableView(parent) {}
};

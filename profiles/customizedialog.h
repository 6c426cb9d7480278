#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// Decides which disc, format and device profiles the profile menu lists: a
// tree of categories with their profiles, each checked when shown.
class CustomizeDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CustomizeDialog(QWidget* parent = nullptr);

    QTreeWidget* tree() const { return m_treeWidget; }

    Q_INVOKABLE void logCustomize();
    Q_INVOKABLE void changeItemCheck(QTreeWidgetItem* item, int column);

public slots:
    void updateList();
    void checkAll();
    void unCheckAll();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildTree();
    void refreshChecks();
    QTreeWidgetItem* categoryItem(const QString& title) const;

    QLabel* m_label = nullptr;
    QTreeWidget* m_treeWidget = nullptr;
    QPushButton* m_btnCheck = nullptr;
    QPushButton* m_btnUncheck = nullptr;
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;
    QPushButton* m_btnWinClose = nullptr;
};

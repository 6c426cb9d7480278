#include "app/mainwindow.h"

#include <QLabel>
#include <QVBoxLayout>

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Quillbeam"));
    setMinimumSize(800, 600);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(tr("Add video or audio files to start."), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}

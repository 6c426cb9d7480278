/*
 * The application object, which holds a pointer to the main window so other code can reach it.
 */
#pragma once

#include <QApplication>

class MainWindow;

class MyApplication : public QApplication
{
    Q_OBJECT
public:
    MyApplication(int& argc, char** argv);

    MainWindow* mainWindow() const { return m_mainWindow; }
    void setMainWindow(MainWindow* window) { m_mainWindow = window; }

private:
    /* Stays null until setMainWindow is called; nothing here owns or deletes the window. */
    MainWindow* m_mainWindow = nullptr;
};

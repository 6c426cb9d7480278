/*
 * Creates the application object and passes the command-line arguments on to QApplication.
 */
#include "app/myapplication.h"

MyApplication::MyApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

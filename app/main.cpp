/*
 * Starts the program by handing its arguments to the start-up routine.
 */
#include "app/startup.h"

int main(int argc, char** argv)
{
    return runQuillbeam(argc, argv);
}

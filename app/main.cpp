// The entry point of pelix.
//
// The application object is constructed before main, during static start-up;
// the framework's default rectangle it copies is a constant, so it already
// holds its value then.
#include "frames/NewsReaderApp.h"

CNewsReaderApp theApp;

int main(int argc, char** argv) {
    return AfxWinMain(argc, argv);
}

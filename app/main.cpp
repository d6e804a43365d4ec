// Program entry: hands the command line to the runner.
#include "engine/run/runner.h"

int main(int argc, char** argv) {
    return Runner_Main(argc, argv);
}

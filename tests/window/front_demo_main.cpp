// The front end's demo as its own small program, for the window test and the render benchmark
// (the game's own entry point wires the demo in separately).
#include "samples/front_demo.h"

int main(int argc, char** argv) { return ember::front::RunFrontDemo(argc, argv); }

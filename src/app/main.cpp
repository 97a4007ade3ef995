#include "app/startup.h"

int main(int argc, char** argv) { return tavrin::app::run(argc, argv); }

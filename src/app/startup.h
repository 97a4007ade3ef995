#pragma once
// The program's entry: builds the application and hands the main thread to the event loop.
namespace tavrin::app {

// Never returns to a caller that continues: answers the process's exit code.
int run(int argc, char** argv);

}  // namespace tavrin::app

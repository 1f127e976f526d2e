#pragma once

// Each group of window tests runs its Qt Test class with the given arguments.
namespace korvix {

int runStartTests(int argc, char** argv);
int runTypingTests(int argc, char** argv);
int runSavingTests(int argc, char** argv);
int runRenderingTests(int argc, char** argv);

}  // namespace korvix

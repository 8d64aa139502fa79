// SPDX-License-Identifier: GPL-3.0-or-later
#include "variant9.h"

// Hands the arguments to Variant9::RunProgram and returns its result as exit status.
int main(int argc, char **argv)
{
    return Variant9::RunProgram(argc, argv);
}

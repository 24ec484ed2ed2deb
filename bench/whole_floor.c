/* The least that a C program spends on a whole scripted run: it reads its input and writes
   the same lines, each line one write. */
#include "whole_run.h"

#include <string.h>
#include <unistd.h>

int main(void)
{
    char input[4096];
    while (read(0, input, sizeof input) > 0) {
    }
    const char* line = whole_run;
    const char* end = whole_run + sizeof whole_run - 1;
    while (line < end) {
        const char* feed = memchr(line, '\n', (size_t)(end - line));
        size_t length = feed ? (size_t)(feed - line) + 1 : (size_t)(end - line);
        if (write(1, line, length) < 0) {
            return 1;
        }
        line += length;
    }
    return 0;
}

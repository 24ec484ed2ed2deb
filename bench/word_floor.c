/* The least that a C program spends on a long brand: it reads the word a block at a time
   into a buffer that grows with realloc, keeps a copy of it and writes that copy. */
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int main(void)
{
    char block[65536];
    char* word = NULL;
    size_t length = 0;
    size_t capacity = 0;
    int ended = 0;
    ssize_t got;
    while (!ended && (got = read(0, block, sizeof block)) > 0) {
        size_t start = 0;
        while (length == 0 && start < (size_t)got && is_space(block[start])) {
            start++;
        }
        size_t end = start;
        while (end < (size_t)got && !is_space(block[end])) {
            end++;
        }
        ended = end < (size_t)got;
        if (length + (end - start) > capacity) {
            capacity = 2 * (length + (end - start));
            char* grown = realloc(word, capacity);
            if (grown == NULL) {
                return 1;
            }
            word = grown;
        }
        memcpy(word + length, block + start, end - start);
        length += end - start;
    }
    char* copy = malloc(length + 1);
    if (copy == NULL) {
        return 1;
    }
    memcpy(copy, word, length);
    copy[length] = '\n';
    int failed = write(1, copy, length + 1) != (ssize_t)(length + 1);
    free(copy);
    free(word);
    return failed;
}

/* A fake core in C for the channel's benchmarks: answers every request line at once with a result
 * string of the size given as the first argument, so what is measured is the channel, not the core.
 * With "raw" as the second argument it answers every line with the same bytes and no id. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int writeAll(const char* p, size_t n)
{
    while (n > 0) {
        ssize_t w = write(1, p, n);
        if (w <= 0)
            return -1;
        p += w;
        n -= (size_t)w;
    }
    return 0;
}

int main(int argc, char** argv)
{
    size_t size = argc > 1 ? (size_t)strtoul(argv[1], NULL, 10) : 16;
    const char* head = "{\"jsonrpc\":\"2.0\",\"id\":";
    char* answer = malloc(size + 128);
    size_t inCap = 1 << 16, inLen = 0;
    char* in = malloc(inCap);
    for (;;) {
        if (inLen == inCap) {
            inCap *= 2;
            in = realloc(in, inCap);
        }
        ssize_t r = read(0, in + inLen, inCap - inLen);
        if (r <= 0)
            return 0;
        inLen += (size_t)r;
        char* start = in;
        char* newline;
        while ((newline = memchr(start, '\n', inLen - (size_t)(start - in))) != NULL) {
            const char* idAt = strstr(start, "\"id\":");
            long id = idAt && idAt < newline ? strtol(idAt + 5, NULL, 10) : 0;
            int n = snprintf(answer, 128, "%s%ld,\"result\":\"", head, id);
            memset(answer + n, 'x', size);
            memcpy(answer + n + size, "\"}\n", 3);
            if (writeAll(answer, (size_t)n + size + 3) != 0)
                return 0;
            start = newline + 1;
        }
        inLen -= (size_t)(start - in);
        memmove(in, start, inLen);
    }
}

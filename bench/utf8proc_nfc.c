/* A peer for the whole-process comparison: utf8proc's NFC of the whole input, the way a
 * program that uses it would write it.  utf8proc_nfc [FILE]   (standard input without FILE) */

#include <stdio.h>
#include <stdlib.h>
#include <utf8proc.h>

int main(int argc, char** argv) {
    FILE* in = argc > 1 ? fopen(argv[1], "rb") : stdin;
    size_t size = 0, room = 1 << 20;
    char* text = malloc(room);
    for (size_t n; in && text && (n = fread(text + size, 1, room - size, in)) > 0;)
        if ((size += n) == room)
            text = realloc(text, room *= 2);
    if (!in || !text || ferror(in)) {
        perror("utf8proc_nfc");
        return 2;
    }
    utf8proc_uint8_t* out = NULL;
    const utf8proc_ssize_t length =
        utf8proc_map((const utf8proc_uint8_t*)text, (utf8proc_ssize_t)size, &out,
                     UTF8PROC_STABLE | UTF8PROC_COMPOSE);
    if (length < 0) {
        fprintf(stderr, "utf8proc_nfc: %s\n", utf8proc_errmsg(length));
        return 2;
    }
    if (fwrite(out, 1, (size_t)length, stdout) != (size_t)length || fflush(stdout) != 0) {
        perror("utf8proc_nfc");
        return 2;
    }
    free(out);
    free(text);
    return 0;
}

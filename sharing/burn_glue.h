// SPDX-License-Identifier: GPL-3.0-or-later
/* The CD writing glue over libburn and libisofs, kept in C: libburn's C++ header puts its API in
   a namespace of its own while libisofs declares the shared burn_source type globally, so the
   two headers do not meet in one C++ file.
   Thread: qb_list and qb_burn block; one call at a time per process (the caller serialises).
   The progress fields of a job are written by qb_burn's thread and read by others with the
   compiler's atomic built-ins; cancel is written by others. */
#pragma once
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

enum { QB_ADDRESS = 4096, QB_TEXT = 512 };

struct qb_recorder {
    char address[QB_ADDRESS]; /* what qb_burn takes back: "/dev/sr0", "stdio:/path" */
    char name[QB_TEXT];       /* vendor and product */
};

enum qb_phase { QB_PREPARING = 0, QB_ERASING = 1, QB_WRITING = 2, QB_DONE = 3 };

struct qb_job {
    const char* address;
    const char* folder; /* absolute; its tree becomes the disc's root */
    const char* volume_id;
    const char* application_id;
    int erase;
    int eject;
    /* progress */
    int phase;
    int erase_percent;
    long long written;
    long long total;
    int cancel;
    char error[QB_TEXT];
};

/* Fills *list (free() it) and *count with the recorders found; 0 on success, else -1 with the
   reason in error. */
int qb_list(struct qb_recorder** list, int* count, char* error, size_t error_size);

/* Erases when asked, writes an ISO 9660 image with Joliet and Rock Ridge of job->folder as one
   closed session, and releases (ejecting when asked). 0 on success; -1 with job->error set. */
int qb_burn(struct qb_job* job);

#ifdef __cplusplus
}
#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/burn_glue.h"

// libisofs.h uses the fixed-width types without including their header.
#include <stdint.h>

#include <errno.h>
#include <libburn/libburn.h>
#include <libisofs/libisofs.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#define LOAD(x) __atomic_load_n(&(x), __ATOMIC_ACQUIRE)
#define STORE(x, v) __atomic_store_n(&(x), (v), __ATOMIC_RELEASE)

static void set_error(char* error, size_t size, const char* text) {
    snprintf(error, size, "%s", text);
}

/* The most recent problem libburn queued, or the fallback text. */
static void burn_problem(char* error, size_t size, const char* fallback) {
    char text[BURN_MSGS_MESSAGE_LEN], severity[80], last[BURN_MSGS_MESSAGE_LEN] = "";
    int code, minor;
    while (burn_msgs_obtain("SORRY", &code, text, &minor, severity) == 1)
        snprintf(last, sizeof last, "%s", text);
    set_error(error, size, last[0] ? last : fallback);
}

/* The libraries start once and stay up for the process: libburn's write thread still touches
   the library's messenger, its worker list and the options after the drive already reads as
   idle, so shutting the libraries down after a job could pull them from under that thread. */
static int libraries_started = 0;

static int start_libraries(char* error, size_t size) {
    char text[BURN_MSGS_MESSAGE_LEN], severity[80];
    int code, minor;
    if (libraries_started) {
        /* Forget what earlier jobs queued: error texts are this job's. */
        while (burn_msgs_obtain("ALL", &code, text, &minor, severity) == 1) {
        }
        return 0;
    }
    if (iso_init() < 0) {
        set_error(error, size, "The ISO 9660 library could not start.");
        return -1;
    }
    iso_set_msgs_severities("NEVER", "NEVER", "isofs: ");
    if (!burn_initialize()) {
        iso_finish();
        set_error(error, size, "The CD writing library could not start.");
        return -1;
    }
    /* Messages are queued (none printed) and read back for error texts. */
    burn_msgs_set_severities("SORRY", "NEVER", "burn: ");
    libraries_started = 1;
    return 0;
}

int qb_list(struct qb_recorder** list, int* count, char* error, size_t error_size) {
    *list = NULL;
    *count = 0;
    if (start_libraries(error, error_size) < 0) return -1;
    struct burn_drive_info* infos = NULL;
    unsigned int n = 0;
    int tries = 0;
    while (!burn_drive_scan(&infos, &n)) {
        if (++tries > 6000) { /* a minute */
            burn_problem(error, error_size, "The search for recorders did not end.");
            return -1;
        }
        usleep(10000);
    }
    int found = 0;
    struct qb_recorder* out = calloc(n ? n : 1, sizeof *out);
    for (unsigned int i = 0; out && i < n; ++i) {
        if (!infos[i].write_cdr && !infos[i].write_cdrw && !infos[i].write_dvdr) continue;
        if (burn_drive_get_adr(&infos[i], out[found].address) <= 0) continue;
        snprintf(out[found].name, QB_TEXT, "%s %s", infos[i].vendor, infos[i].product);
        ++found;
    }
    /* The scan leaves its drives open for grabbing; the libraries stay up, so let them go. */
    for (unsigned int i = 0; i < n; ++i)
        burn_drive_info_forget(&infos[i], 0);
    if (infos) burn_drive_info_free(infos);
    if (!out) {
        set_error(error, error_size, "Out of memory");
        return -1;
    }
    *list = out;
    *count = found;
    return 0;
}

/* How often a running operation is looked at: often enough that a short job (an image file,
   a small album) is not kept waiting, and still next to nothing for the processor. */
#define POLL_US 2000

/* Waits for the drive to become idle, feeding progress and passing on a cancel. */
static void wait_idle(struct burn_drive* drive, struct qb_job* job, int erasing) {
    struct burn_progress p;
    enum burn_drive_status st;
    int cancelled = 0;
    while (burn_drive_get_status(drive, NULL) == BURN_DRIVE_SPAWNING)
        usleep(POLL_US);
    while ((st = burn_drive_get_status(drive, &p)) != BURN_DRIVE_IDLE) {
        if (!cancelled && LOAD(job->cancel)) {
            burn_drive_cancel(drive);
            cancelled = 1;
        }
        if (erasing) {
            if (p.sectors > 0) STORE(job->erase_percent, (int)(100.0 * p.sector / p.sectors));
        } else if (st == BURN_DRIVE_WRITING) {
            long long bytes = (long long)p.sector * 2048;
            STORE(job->written, bytes < job->total ? bytes : job->total);
        }
        usleep(POLL_US);
    }
}

/* A stdio: target is a file that libburn overwrites from the start without truncating it, so
   an old longer image would leave its tail behind. */
static void truncate_image_file(const char* address) {
    struct stat st;
    if (strncmp(address, "stdio:", 6) != 0) return;
    if (stat(address + 6, &st) == 0 && S_ISREG(st.st_mode)) {
        if (truncate(address + 6, 0) != 0) { /* libburn reports what then fails */
        }
    }
}

int qb_burn(struct qb_job* job) {
    struct burn_drive_info* dinfo = NULL;
    struct burn_drive* drive = NULL;
    IsoImage* image = NULL;
    IsoWriteOpts* opts = NULL;
    struct burn_source* iso_src = NULL;
    struct burn_disc* disc = NULL;
    struct burn_session* session = NULL;
    struct burn_track* track = NULL;
    struct burn_write_opts* wopts = NULL;
    int rc = -1, released = 0;
    char reasons[BURN_REASONS_LEN];
    char address[QB_ADDRESS];

    STORE(job->phase, QB_PREPARING);
    job->error[0] = 0;
    if (start_libraries(job->error, sizeof job->error) < 0) return -1;
    snprintf(address, sizeof address, "%s", job->address);
    truncate_image_file(address);
    if (burn_drive_scan_and_grab(&dinfo, address, 1) <= 0) {
        burn_problem(job->error, sizeof job->error, "The recorder could not be opened.");
        goto out;
    }
    drive = dinfo[0].drive;

    /* Only a rewritable disc that holds something is erased; a blank disc or one that cannot
       be erased (a CD-R, an image file) is written as it is. */
    if (job->erase && burn_disc_erasable(drive) && burn_disc_get_status(drive) != BURN_DISC_BLANK) {
        STORE(job->phase, QB_ERASING);
        burn_disc_erase(drive, 1);
        wait_idle(drive, job, 1);
        if (LOAD(job->cancel)) {
            set_error(job->error, sizeof job->error, "Cancelled.");
            goto out;
        }
        if (!burn_drive_wrote_well(drive)) {
            burn_problem(job->error, sizeof job->error, "The disc could not be erased.");
            goto out;
        }
        STORE(job->erase_percent, 100);
    }

    {
        enum burn_disc_status status = burn_disc_get_status(drive);
        if (status != BURN_DISC_BLANK && status != BURN_DISC_APPENDABLE) {
            set_error(job->error, sizeof job->error,
                      status == BURN_DISC_EMPTY ? "There is no disc in the recorder."
                                                : "The disc in the recorder is not writable.");
            goto out;
        }
    }

    STORE(job->phase, QB_PREPARING);
    if (iso_image_new(job->volume_id, &image) < 0) {
        set_error(job->error, sizeof job->error, "Out of memory");
        goto out;
    }
    iso_image_set_volume_id(image, job->volume_id);
    iso_image_set_application_id(image, job->application_id);
    iso_tree_set_follow_symlinks(image, 0);
    iso_tree_set_ignore_hidden(image, 0);
    {
        int r = iso_tree_add_dir_rec(image, iso_image_get_root(image), job->folder);
        if (r < 0) {
            snprintf(job->error, sizeof job->error, "%s: %s", job->folder, iso_error_to_msg(r));
            goto out;
        }
    }
    if (iso_write_opts_new(&opts, 0) < 0) goto out;
    iso_write_opts_set_iso_level(opts, 3);
    iso_write_opts_set_rockridge(opts, 1);
    iso_write_opts_set_joliet(opts, 1);
    iso_write_opts_set_joliet_longer_paths(opts, 1);
    /* The label as the user typed it (as mkisofs -V keeps it), not folded to upper case. */
    iso_write_opts_set_relaxed_vol_atts(opts, 1);
    /* The image maker runs on a thread of its own and keeps 4 MiB ready for the writer, so a
       slow file read does not starve the recorder; a second buffer would only copy again. */
    iso_write_opts_set_fifo_size(opts, 2048);
    {
        int r = iso_image_create_burn_source(image, opts, &iso_src);
        if (r < 0) {
            snprintf(job->error, sizeof job->error, "%s", iso_error_to_msg(r));
            goto out;
        }
    }
    STORE(job->total, (long long)iso_src->get_size(iso_src));
    {
        off_t space = burn_disc_available_space(drive, NULL);
        if (space > 0 && space < job->total) {
            set_error(job->error, sizeof job->error,
                      "The disc in the recorder has not enough free space for the album.");
            goto out;
        }
    }
    disc = burn_disc_create();
    session = burn_session_create();
    burn_disc_add_session(disc, session, BURN_POS_END);
    track = burn_track_create();
    burn_track_define_data(track, 0, 0, 1, BURN_MODE1);
    if (burn_track_set_source(track, iso_src) != BURN_SOURCE_OK) {
        burn_problem(job->error, sizeof job->error, "The image could not be prepared.");
        goto out;
    }
    burn_session_add_track(session, track, BURN_POS_END);

    wopts = burn_write_opts_new(drive);
    burn_write_opts_set_perform_opc(wopts, 0);
    burn_write_opts_set_multi(wopts, 0); /* close the disc */
    burn_write_opts_set_underrun_proof(wopts, 1);
    if (burn_write_opts_auto_write_type(wopts, disc, reasons, 0) == BURN_WRITE_NONE) {
        snprintf(job->error, sizeof job->error, "%.500s", reasons);
        goto out;
    }
    burn_drive_set_speed(drive, 0, 0); /* the fastest the drive offers */
    STORE(job->phase, QB_WRITING);
    burn_disc_write(wopts, disc);
    wait_idle(drive, job, 0);
    if (LOAD(job->cancel)) {
        set_error(job->error, sizeof job->error, "Cancelled.");
        goto out;
    }
    if (!burn_drive_wrote_well(drive)) {
        burn_problem(job->error, sizeof job->error, "Writing failed.");
        goto out;
    }
    STORE(job->written, job->total);
    burn_drive_release(drive, job->eject);
    released = 1;
    STORE(job->phase, QB_DONE);
    rc = 0;

out:
    if (wopts) burn_write_opts_free(wopts);
    if (track) burn_track_free(track);
    if (session) burn_session_free(session);
    if (disc) burn_disc_free(disc);
    if (iso_src) burn_source_free(iso_src);
    if (opts) iso_write_opts_free(opts);
    if (image) iso_image_unref(image);
    if (drive && !released) burn_drive_release(drive, 0);
    if (dinfo) burn_drive_info_free(dinfo);
    return rc;
}

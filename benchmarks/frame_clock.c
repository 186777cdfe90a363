/* Frames shown per second by any X program, counted from inside it: preloaded, it counts every
 * glXSwapBuffers and every XShmPutImage made outside one (a picture put to the window past the
 * renderer, as the game's CPU scaler does), and writes each whole second's count as a line to the
 * file named by FRAME_CLOCK_FILE. The counting costs a clock read per frame.
 *
 *   cc -shared -fPIC -O2 -o frame_clock.so frame_clock.c -ldl
 *   FRAME_CLOCK_FILE=frames.txt LD_PRELOAD=./frame_clock.so PROGRAM
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef int (*ShmPut)(void*, unsigned long, void*, void*, int, int, int, int, unsigned, unsigned, int);
typedef void (*Swap)(void*, unsigned long);

static __thread int inSwap;  /* the renderer's own put of a swap is that swap's frame */
static long currentSecond = -1;
static int framesThisSecond;

static void countFrame(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (now.tv_sec != currentSecond) {
        const char* name = getenv("FRAME_CLOCK_FILE");
        if (currentSecond >= 0 && name) {
            FILE* file = fopen(name, "a");
            if (file) {
                /* Seconds with no frame at all are seconds of 0. */
                fprintf(file, "%d\n", framesThisSecond);
                for (long gap = currentSecond + 1; gap < now.tv_sec; ++gap)
                    fprintf(file, "0\n");
                fclose(file);
            }
        }
        currentSecond = now.tv_sec;
        framesThisSecond = 0;
    }
    ++framesThisSecond;
}

void glXSwapBuffers(void* display, unsigned long drawable)
{
    static Swap swap;
    if (!swap)
        swap = (Swap)dlsym(RTLD_NEXT, "glXSwapBuffers");
    countFrame();
    inSwap = 1;
    swap(display, drawable);
    inSwap = 0;
}

int XShmPutImage(void* display, unsigned long drawable, void* gc, void* image, int fromX, int fromY, int toX, int toY,
                 unsigned width, unsigned height, int sendEvent)
{
    static ShmPut put;
    if (!put)
        put = (ShmPut)dlsym(RTLD_NEXT, "XShmPutImage");
    if (!inSwap)
        countFrame();
    return put(display, drawable, gc, image, fromX, fromY, toX, toY, width, height, sendEvent);
}

/* Links every library of the web build's prefix into one program and runs
 * each a little under node: tools/web/check-deps builds and runs it.
 * Node has no page: video runs on SDL's dummy driver there, and audio goes
 * through the stand-in Web Audio of check_deps_audio.js, which lets the
 * program hear what SDL2_mixer mixed. */
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <emscripten.h>
#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* check_deps_cxx.cpp: the sum of a JSON document's "scores". (Box2D is not
 * in the prefix: the game's build compiles it itself.) */
int CheckJsonSum(const char* text);

static int passed;
static int failed;

static void Report(const char* library, int ok, const char* detail) {
    printf("check-deps: %-10s %s  %s\n", library, ok ? "ok    " : "FAILED", detail);
    if (ok) {
        ++passed;
    } else {
        ++failed;
    }
}

/* A 2x2 RGBA PNG, written by hand so that decoding does not lean on our own
 * encoder: red, green / blue, white at half alpha. */
static const unsigned char TinyPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d,
    0x24, 0x00, 0x00, 0x00, 0x13, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0xf8, 0xcf, 0xc0, 0xf0,
    0x1f, 0x0c, 0x81, 0x34, 0x08, 0x34, 0x00, 0x00, 0x49, 0x49, 0x09, 0x78, 0x9c, 0x51, 0x17, 0x92,
    0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

static Uint32 PixelAt(SDL_Surface* surface, int x, int y) {
    const Uint8* row = (const Uint8*)surface->pixels + y * surface->pitch;
    Uint32 pixel;
    memcpy(&pixel, row + x * 4, sizeof pixel);
    return pixel;
}

/* The video drivers built in, e.g. "emscripten offscreen dummy". */
static void VideoDrivers(char* out, size_t size) {
    out[0] = '\0';
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        strncat(out, SDL_GetVideoDriver(i), size - strlen(out) - 2);
        strncat(out, " ", size - strlen(out) - 1);
    }
}

static void CheckSdl(void) {
    char drivers[80];
    char detail[320];
    SDL_version linked;
    SDL_GetVersion(&linked);
    VideoDrivers(drivers, sizeof drivers);
    /* SDL's emscripten video driver reads the page (screen, canvas) and throws
     * in JavaScript where there is none; under node the dummy driver stands in,
     * so the rest of the video subsystem still runs. */
    const int underNode =
        EM_ASM_INT({ return typeof process == 'object' && typeof window == 'undefined'; });
    if (underNode) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    }
    const int ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) == 0;
    const char* video = ok ? SDL_GetCurrentVideoDriver() : NULL;
    const char* audio = ok ? SDL_GetCurrentAudioDriver() : NULL;
    snprintf(detail, sizeof detail,
             "%d.%d.%d, video drivers: %sSDL_Init(VIDEO|AUDIO): %s, video %s, audio %s",
             linked.major, linked.minor, linked.patch, drivers, ok ? "ok" : SDL_GetError(),
             video ? video : "none", audio ? audio : "none");
    Report("SDL2",
           ok && strstr(drivers, "emscripten") != NULL && audio != NULL &&
               strcmp(audio, "emscripten") == 0,
           detail);
}

static void CheckImage(void) {
    char detail[200];
    const int wanted = IMG_INIT_PNG | IMG_INIT_JPG;
    const int initialised = IMG_Init(wanted);

    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(TinyPng, sizeof TinyPng), 1);
    SDL_Surface* png = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : NULL;
    int pngOk = 0;
    if (png) {
        Uint8 r[4], g[4], b[4], a[4];
        for (int i = 0; i < 4; ++i) {
            SDL_GetRGBA(PixelAt(png, i % 2, i / 2), png->format, &r[i], &g[i], &b[i], &a[i]);
        }
        pngOk = png->w == 2 && png->h == 2 && r[0] == 255 && g[0] == 0 && a[0] == 255 &&
                g[1] == 255 && r[1] == 0 && b[2] == 255 && r[2] == 0 && r[3] == 255 && a[3] == 128;
    }

    /* JPEG both ways: SDL2_image's encoder writes, stb_image reads back. */
    SDL_Surface* flat = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    int jpgOk = 0;
    static unsigned char jpeg[16384];
    if (flat) {
        SDL_FillRect(flat, NULL, SDL_MapRGBA(flat->format, 200, 40, 40, 255));
        SDL_RWops* out = SDL_RWFromMem(jpeg, sizeof jpeg);
        if (out && IMG_SaveJPG_RW(flat, out, 0, 90) == 0) {
            const Sint64 size = SDL_RWtell(out);
            SDL_RWops* in = SDL_RWFromConstMem(jpeg, (int)size);
            const int isJpg = IMG_isJPG(in);
            SDL_Surface* back = IMG_Load_RW(in, 1);
            SDL_Surface* rgba =
                back ? SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_RGBA32, 0) : NULL;
            if (rgba) {
                Uint8 r, g, b, a;
                SDL_GetRGBA(PixelAt(rgba, 8, 8), rgba->format, &r, &g, &b, &a);
                jpgOk = isJpg && rgba->w == 16 && abs(r - 200) < 8 && abs(g - 40) < 8 &&
                        abs(b - 40) < 8;
            }
            SDL_FreeSurface(rgba);
            SDL_FreeSurface(back);
        }
        if (out) {
            SDL_RWclose(out);
        }
    }
    snprintf(detail, sizeof detail,
             "IMG_Init(PNG|JPG)=%d, PNG 2x2 decoded: %s, JPEG round trip: %s", initialised,
             pngOk ? "ok" : IMG_GetError(), jpgOk ? "ok" : IMG_GetError());
    Report("SDL2_image", initialised == wanted && pngOk && jpgOk, detail);
    SDL_FreeSurface(flat);
    SDL_FreeSurface(png);
    SDL_FreeSurface(loaded);
    IMG_Quit();
}

static void CheckTtf(void) {
    char detail[200];
    int inked = 0;
    int w = 0, h = 0;
    const int initialised = TTF_Init() == 0;
    TTF_Font* font = initialised ? TTF_OpenFont("/DejaVuSans.ttf", 24) : NULL;
    SDL_Surface* text =
        font ? TTF_RenderUTF8_Blended(font, "Tessaro", (SDL_Color){255, 255, 255, 255}) : NULL;
    if (text) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(text, SDL_PIXELFORMAT_RGBA32, 0);
        w = text->w;
        h = text->h;
        for (int y = 0; rgba && y < rgba->h; ++y) {
            for (int x = 0; x < rgba->w; ++x) {
                Uint8 r, g, b, a;
                SDL_GetRGBA(PixelAt(rgba, x, y), rgba->format, &r, &g, &b, &a);
                inked += a > 128;
            }
        }
        SDL_FreeSurface(rgba);
    }
    snprintf(detail, sizeof detail,
             "TTF_Init: %s, \"Tessaro\" in DejaVu Sans 24: %dx%d, %d inked pixels",
             initialised ? "ok" : TTF_GetError(), w, h, inked);
    Report("SDL2_ttf", text != NULL && w > 40 && h > 10 && inked > 100, detail);
    SDL_FreeSurface(text);
    TTF_CloseFont(font);
    TTF_Quit();
}

/* Writes a little-endian number of `bytes` bytes; returns the next byte. */
static unsigned char* Put(unsigned char* p, unsigned value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        *p++ = (unsigned char)(value >> (8 * i));
    }
    return p;
}

/* One second of a 441 Hz square wave, 16-bit stereo: the format of the
 * game's sounds. */
static SDL_RWops* SquareWave(unsigned char* buffer, int size) {
    const unsigned rate = 44100;
    const int frames = (size - 44) / 4;
    const unsigned dataSize = (unsigned)frames * 4;
    unsigned char* p = buffer;
    memcpy(p, "RIFF", 4);
    p = Put(p + 4, 36 + dataSize, 4);
    memcpy(p, "WAVEfmt ", 8);
    p = Put(p + 8, 16, 4);   /* format chunk size */
    p = Put(p, 1, 2);        /* PCM */
    p = Put(p, 2, 2);        /* channels */
    p = Put(p, rate, 4);     /* frames per second */
    p = Put(p, rate * 4, 4); /* bytes per second */
    p = Put(p, 4, 2);        /* bytes per frame */
    p = Put(p, 16, 2);       /* bits per sample */
    memcpy(p, "data", 4);
    p = Put(p + 4, dataSize, 4);
    for (int i = 0; i < frames; ++i) {
        const Sint16 sample = (i / 50) % 2 ? 16000 : -16000;
        p = Put(p, (Uint16)sample, 2);
        p = Put(p, (Uint16)sample, 2);
    }
    return SDL_RWFromConstMem(buffer, 44 + (int)dataSize);
}

static void CheckMixer(void) {
    char detail[320];
    char decoders[120] = "";
    int unwanted = 0;
    static unsigned char wav[44 + 44100 * 4];

    Mix_Init(0);
    const int opened = Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    /* Known only once the device is open; WAVE brings AIFF and VOC along. */
    for (int i = 0; i < Mix_GetNumChunkDecoders(); ++i) {
        const char* name = Mix_GetChunkDecoder(i);
        strncat(decoders, name, sizeof decoders - strlen(decoders) - 2);
        strncat(decoders, " ", sizeof decoders - strlen(decoders) - 1);
        unwanted +=
            strcmp(name, "WAVE") != 0 && strcmp(name, "AIFF") != 0 && strcmp(name, "VOC") != 0;
    }
    Mix_Chunk* chunk = opened ? Mix_LoadWAV_RW(SquareWave(wav, sizeof wav), 1) : NULL;
    const int channel = chunk ? Mix_PlayChannel(-1, chunk, 0) : -1;
    /* Asks the stand-in Web Audio for one buffer and measures its loudest
     * sample: only a mixed, playing chunk makes it loud. */
    const int peak = channel >= 0 ? EM_ASM_INT({ return Module.tessaroPullAudio(); }) : 0;
    snprintf(
        detail, sizeof detail,
        "chunk decoders: %sMix_OpenAudio: %s, WAV loaded: %s, played on channel %d, peak %d/1000",
        decoders, opened ? "ok" : Mix_GetError(), chunk ? "ok" : Mix_GetError(), channel, peak);
    Report("SDL2_mixer",
           unwanted == 0 && Mix_GetNumChunkDecoders() > 0 && chunk != NULL && channel >= 0 &&
               peak > 300,
           detail);
    Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
}

static void CheckSqlite(void) {
    char detail[200];
    sqlite3* db = NULL;
    int total = -1;
    int ok = sqlite3_open(":memory:", &db) == SQLITE_OK &&
             sqlite3_exec(db,
                          "CREATE TABLE match(score INTEGER);"
                          "INSERT INTO match VALUES (120), (35), (7);",
                          NULL, NULL, NULL) == SQLITE_OK;
    sqlite3_stmt* query = NULL;
    if (ok &&
        sqlite3_prepare_v2(db, "SELECT SUM(score) FROM match", -1, &query, NULL) == SQLITE_OK &&
        sqlite3_step(query) == SQLITE_ROW) {
        total = sqlite3_column_int(query, 0);
    }
    sqlite3_finalize(query);
    ok = ok && total == 162 && sqlite3_threadsafe() == 0;
    snprintf(detail, sizeof detail, "%s in memory, threadsafe=%d, SUM(score)=%d%s%s",
             sqlite3_libversion(), sqlite3_threadsafe(), total, ok || !db ? "" : ", ",
             ok || !db ? "" : sqlite3_errmsg(db));
    Report("SQLite", ok, detail);
    sqlite3_close(db);
}

static void CheckJson(void) {
    char detail[120];
    const int sum = CheckJsonSum("{\"scores\": [120, 35, 7]}");
    const int broken = CheckJsonSum("{\"scores\": [120,");
    snprintf(detail, sizeof detail, "sum of [120, 35, 7] = %d, a cut document gives %d", sum,
             broken);
    Report("json", sum == 162 && broken == -1, detail);
}

int main(void) {
    CheckSdl();
    CheckImage();
    CheckTtf();
    CheckMixer();
    CheckSqlite();
    CheckJson();
    SDL_Quit();
    printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}

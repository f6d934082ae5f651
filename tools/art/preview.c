/* Renders pictures through SDL2_image (the loader the game uses) onto one contact sheet PNG,
 * so art can be checked the way the game will draw it.
 *
 *   preview OUT.png CELL COLUMNS FILE...
 *
 * Each file is loaded with IMG_Load, scaled to fit a CELL x CELL box (keeping its shape) and drawn on a dark
 * checker so transparent parts show. A file that fails to load gets a red box and a message on stderr; the
 * program then exits 1. */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <stdlib.h>

static void FillChecker(SDL_Surface *sheet, SDL_Rect box)
{
    const int tile = 16;
    for (int y = 0; y < box.h; y += tile) {
        for (int x = 0; x < box.w; x += tile) {
            SDL_Rect r = {box.x + x, box.y + y, tile, tile};
            Uint8 v = ((x / tile + y / tile) % 2) ? 0x2a : 0x3a;
            SDL_FillRect(sheet, &r, SDL_MapRGB(sheet->format, v, v, v + 6));
        }
    }
}

int main(int argc, char **argv)
{
    if (argc < 5) {
        fprintf(stderr, "usage: %s OUT.png CELL COLUMNS FILE...\n", argv[0]);
        return 2;
    }
    const int cell = atoi(argv[2]);
    const int columns = atoi(argv[3]);
    const int count = argc - 4;
    if (cell < 8 || columns < 1) {
        fprintf(stderr, "bad CELL or COLUMNS\n");
        return 2;
    }
    const int rows = (count + columns - 1) / columns;
    const int pad = 6;
    SDL_Surface *sheet = SDL_CreateRGBSurfaceWithFormat(0, columns * (cell + pad) + pad, rows * (cell + pad) + pad, 32,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!sheet) {
        fprintf(stderr, "sheet: %s\n", SDL_GetError());
        return 1;
    }
    SDL_FillRect(sheet, NULL, SDL_MapRGB(sheet->format, 0x10, 0x10, 0x14));
    int failed = 0;
    for (int i = 0; i < count; ++i) {
        SDL_Rect box = {pad + (i % columns) * (cell + pad), pad + (i / columns) * (cell + pad), cell, cell};
        SDL_Surface *picture = IMG_Load(argv[4 + i]);
        if (!picture) {
            fprintf(stderr, "%s: %s\n", argv[4 + i], IMG_GetError());
            SDL_FillRect(sheet, &box, SDL_MapRGB(sheet->format, 0xc0, 0x10, 0x10));
            failed = 1;
            continue;
        }
        FillChecker(sheet, box);
        double scale = (double)cell / (picture->w > picture->h ? picture->w : picture->h);
        SDL_Rect dst = {0, 0, (int)(picture->w * scale), (int)(picture->h * scale)};
        dst.x = box.x + (cell - dst.w) / 2;
        dst.y = box.y + (cell - dst.h) / 2;
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
        SDL_BlitScaled(picture, NULL, sheet, &dst);
        printf("%s %dx%d\n", argv[4 + i], picture->w, picture->h);
        SDL_FreeSurface(picture);
    }
    if (IMG_SavePNG(sheet, argv[1]) != 0) {
        fprintf(stderr, "%s: %s\n", argv[1], IMG_GetError());
        failed = 1;
    }
    SDL_FreeSurface(sheet);
    return failed;
}

/*
 * Checks which action a drop leads to, judged by the extension of the name given.
 */
#include <gtest/gtest.h>

#include "catalog/DroppedFiles.h"

using namespace sv;

// Letter case does not matter and the last extension of the last path part counts:
// "/music/v1.svl/album" and "notes.svl.txt" are added to the catalog, not opened as one. An
// unlisted extension such as ".wpl" is added as well.
TEST(DropActionFor, TheFirstNamesExtensionDecides) {
    const struct {
        const char* name;
        DropAction action;
    } cases[] = {
        {"/music/Rock.svl", DropAction::OpenCatalog},       {"/music/ROCK.SVL", DropAction::OpenCatalog},
        {"/t/list.csv", DropAction::ImportTable},           {"/t/list.BIN", DropAction::ImportTable},
        {"/t/list.xls", DropAction::ImportTable},           {"/t/list.sql", DropAction::ImportTable},
        {"/p/mix.m3u", DropAction::ImportPlaylist},         {"/p/mix.PLS", DropAction::ImportPlaylist},
        {"/p/mix.wpl", DropAction::AddToCatalog},           {"/music/song.mp3", DropAction::AddToCatalog},
        {"/music/album", DropAction::AddToCatalog},         {"/music/v1.svl/album", DropAction::AddToCatalog},
        {"/music/notes.svl.txt", DropAction::AddToCatalog},
    };
    for (const auto& c : cases) EXPECT_EQ(DropActionFor(c.name), c.action) << c.name;
}

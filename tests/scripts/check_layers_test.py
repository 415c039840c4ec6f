#!/usr/bin/env python3
"""scripts/check-layers over two fixture trees: one that keeps the rank table, one with a fault of each kind
(includes and calls)."""
import pathlib
import subprocess
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
FIXTURE = ROOT / 'tests' / 'fixtures' / 'layers'


def check(tree, ranks=FIXTURE / 'ranks.md'):
    return subprocess.run([ROOT / 'scripts' / 'check-layers', FIXTURE / tree, '--ranks', ranks],
                          capture_output=True, text=True)


class CheckLayers(unittest.TestCase):
    def test_a_tree_that_keeps_the_table_passes(self):
        # Own folder, own core from gui/, lower ranks (of folders and of a folder's own sub-folders), a relative
        # include, main.cpp -> app/, Qt in gui/ only; a call down the table, and calls of a folder's own
        # member that a higher folder also names as a free function; a face of a folder reached from outside,
        # a listed exception past the faces, and a sub-folder without a row.
        result = check('clean')
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_each_kind_of_fault_is_named_with_its_ranks(self):
        result = check('broken')
        self.assertEqual(result.returncode, 1, result.stderr)
        for line in [
            'base/Low.h: includes lang/Words.h (rank 0 -> rank 1), upward',
            'settings/Options.h: includes lang/Words.h (rank 1 -> rank 1), sideways',
            'alpha/gui/AView.h: includes beta/B.h (rank 11 -> rank 2), a sibling feature',
            'base/gui/Panel.h: includes ../../alpha/gui/AView.h (rank 10 -> rank 11), upward',
            'beta/gui/BView.h: includes app/Shell.h (rank 11 -> rank 12), app/ outside app/ and main.cpp',
            'beta/B.h: includes QString, a Qt header in the core (rank 2)',
            'stray/: a folder without a rank in the table',
            'base/io/Bytes.h: includes base/records/Rec.h (base rank 0 -> base rank 1), upward',
            'settings/Store.cpp: calls AlphaHelp, declared in alpha/A.h (rank 1 -> rank 2), upward',
            'base/io/Reads.cpp: calls FillRecord, declared in base/records/Rec.h (base rank 0 -> base rank 1), upward',
            'beta/Decoding.cpp: includes base/codec/Dec.h (rank 2 -> rank 0), base/codec is no face of base/',
            'beta/Decoding.cpp: calls DecodeFrame, declared in base/codec/Dec.h (rank 2 -> rank 0), '
            'base/codec is no face of base/',
            'base/newtype/Kind.h: includes base/codec/Dec.h (base rank 2 -> base rank 2), sideways',
            'folder circle through base, lang',
            'folder circle through base/io, base/records',
            'ranks.md names alpha/Parts.cpp, which does not exist',
            'Source layers: includes against the rank table 8, calls against it 3, folder circles 2, '
            'Qt headers in the core 1, folders without a rank 1, names of what does not exist 1.',
        ]:
            with self.subTest(line=line):
                self.assertIn(line, result.stdout.splitlines())

    def test_an_exception_without_its_reason_is_refused(self):
        table = (FIXTURE / 'ranks.md').read_text().replace(', a fixture\'s reason', '')
        with tempfile.NamedTemporaryFile('w', suffix='.md') as ranks:
            ranks.write(table)
            ranks.flush()
            result = check('clean', ranks.name)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn('the exception alpha/Parts.cpp -> base/codec gives no reason', result.stderr)

    def test_each_source_and_test_the_notes_name_exists(self):
        with tempfile.TemporaryDirectory() as top:
            top = pathlib.Path(top)
            for path, text in {'src/base/Low.h': '', 'src/base/Low.cpp': '', 'src/base/io/Bytes.h': '',
                               'tests/base/LowTest.cpp': '', 'tests/support/Home.h': 'class HomeTest {};',
                               'scripts/run': ''}.items():
                (top / path).parent.mkdir(parents=True, exist_ok=True)
                (top / path).write_text(text)
            notes = top / 'notes.md'
            notes.write_text(
                '    rank  folders\n       0  base\n\n'
                # Found: beside the top, in src/, below a folder of src/, a file pair, each of "X.h/.cpp", a
                # folder, a placeholder's folder, a test file, a fixture class and a test executable; words
                # with a slash are no paths.
                'base/Low.h, `base/Low`, `io/Bytes.h`, `base/Low.h/.cpp`, scripts/run, `tests/base/`,\n'
                '`tests/<folder>/`, `base/Lo*.h`, `LowTest`, `HomeTest`, `base_test`, read/write, Options/301.\n'
                # Gone: a path outside backquotes, one in them, the half of a pair, a folder, tests of each kind.
                'base/io/Lost.h, `base/Gone`, `io/Bytes.h/.cpp`, `tests/gone/`, `GoneTest`, `gone_test`.\n')
            result = subprocess.run([ROOT / 'scripts' / 'check-layers', top / 'src', '--ranks', notes],
                                    capture_output=True, text=True)
        self.assertEqual(result.returncode, 1, result.stderr)
        named = [line for line in result.stdout.splitlines() if line.endswith('which does not exist')]
        self.assertEqual(named, [f'notes.md names {name}, which does not exist' for name in
                                 ['base/io/Lost.h', 'base/Gone', 'io/Bytes.cpp', 'tests/gone/', 'GoneTest',
                                  'gone_test']])
        self.assertIn('names of what does not exist 6.', result.stdout)


if __name__ == '__main__':
    unittest.main()

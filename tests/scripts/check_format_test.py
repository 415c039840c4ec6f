#!/usr/bin/env python3
"""scripts/check-format over a small tree written here, with the project's .clang-format: what it names."""
import pathlib
import shutil
import subprocess
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]

LAID_OUT = 'int Sum(int a, int b) {\n    return a + b;\n}\n'
CRAMPED = 'int Sum(int a,int b){return a+b;}\n'


def check(files):
    with tempfile.TemporaryDirectory() as top:
        shutil.copy(ROOT / '.clang-format', top)
        for name, text in files.items():
            path = pathlib.Path(top, name)
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        return subprocess.run([ROOT / 'scripts' / 'check-format', top], capture_output=True, text=True)


class CheckFormat(unittest.TestCase):
    def test_laid_out_sources_pass_and_fixtures_are_not_read(self):
        result = check({'src/a/Sum.cpp': LAID_OUT, 'tests/a/SumTest.cpp': LAID_OUT,
                        'tests/fixtures/layers/Odd.cpp': CRAMPED})
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_each_source_that_differs_is_named(self):
        result = check({'src/a/Sum.cpp': LAID_OUT, 'src/a/Sum.h': CRAMPED, 'bench/SumBench.cpp': CRAMPED,
                        'tools/t/t.cpp': LAID_OUT})
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        self.assertEqual([line.strip() for line in result.stdout.splitlines()[1:]],
                         ['bench/SumBench.cpp', 'src/a/Sum.h'])


if __name__ == '__main__':
    unittest.main()

#!/usr/bin/env python3
"""scripts/check-test-waits over a small tests/ tree written here: what it passes and each fault it names."""
import pathlib
import subprocess
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]

CLEAN = '''
std::chrono::steady_clock::time_point now{};  // a fake clock's value
const auto old = std::filesystem::file_time_type::clock::now() - 48h;
ASSERT_TRUE(test::WaitFor([&] { return done; }));
program.waitForFinished(test::EventWaitMs);
tool.waitForFinished();
server.waitForNewConnection(60000);
program.waitForFinished(0);  // a look, no wait
// QElapsedTimer clock; in a comment
void time(int);
'''

BROKEN = '''QElapsedTimer clock;
const auto start = std::chrono::steady_clock::now();
ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 2000));
ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
daemon.waitForReadyRead(5000);
const std::time_t t = std::time(nullptr);
QTRY_COMPARE_WITH_TIMEOUT(Current(), 4, 2000);
'''


def check(files):
    with tempfile.TemporaryDirectory() as tests:
        for name, text in files.items():
            path = pathlib.Path(tests, name)
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        return subprocess.run([ROOT / 'scripts' / 'check-test-waits', tests], capture_output=True, text=True)


class CheckTestWaits(unittest.TestCase):
    def test_event_waits_with_long_limits_pass(self):
        # The helper itself and the fixtures (data) are not read.
        result = check({'a/CleanTest.cpp': CLEAN, 'support/gui/WaitFor.h': 'QTest::qWaitFor(done, limitMs);',
                        'fixtures/layers/Data.cpp': BROKEN})
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_each_kind_of_bound_is_named_with_its_line(self):
        result = check({'a/gui/BrokenTest.cpp': BROKEN})
        self.assertEqual(result.returncode, 1, result.stderr)
        lines = result.stdout.splitlines()
        for number, what in [(1, 'reads the clock (QElapsedTimer)'), (2, 'reads the clock (steady_clock::now)'),
                             (3, 'limit of its own (qWaitFor)'), (4, 'limit of its own (qWaitForWindowExposed)'),
                             (5, 'waits at most 5000 ms (waitForReadyRead)'), (6, 'reads the clock (std::time(nullptr))'),
                             (7, 'retries through QTRY_COMPARE_WITH_TIMEOUT')]:
            self.assertTrue(any(line.startswith(f'a/gui/BrokenTest.cpp:{number}: ') and what in line for line in lines),
                            f'line {number}: {what}\n' + result.stdout)
        self.assertEqual(lines[-1], 'Test waits: 7 wall-clock bounds in the tests.')


if __name__ == '__main__':
    unittest.main()

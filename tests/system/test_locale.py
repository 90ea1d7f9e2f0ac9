# SPDX-License-Identifier: GPL-3.0-or-later
"""Text between a copy on a legacy character set and a copy in UTF-8, both in Traditional Chinese:
each reads the other's messages right, and what one cannot carry is not sent.

Hosts on one bridge, host k at 10.207.0.k:
  1 A  the test driver under zh_TW.BIG5: it sends Big5 bytes
  2 B  the test driver under zh_TW.UTF-8: it sends UTF-8 and reads Big5 bodies as CP950
"""

import locale
import sys
import time
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
import netns  # noqa: E402

A, B = 1, 2
address = netns.Network.address
LOCALES = {A: "zh_TW.BIG5", B: "zh_TW.UTF-8"}
ENCODINGS = {A: "cp950", B: "utf-8"}


def require_locales():
    """A locale missing from this machine fails the test: a copy started in it would run in the
    C locale and prove nothing."""
    for name in LOCALES.values():
        try:
            locale.setlocale(locale.LC_ALL, name)
        except locale.Error:
            raise AssertionError(f"the locale {name} is missing: scripts/setup --tests makes it")
    locale.setlocale(locale.LC_ALL, "C")


class LegacyAndUtf8(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        require_locales()
        cls.net = net = netns.Network(hosts=2)
        cls.addClassCleanup(net.close)
        cls.copies = {k: net.start_driver(net.host(k), "--timeout", "2000",
                                          env={"LC_ALL": LOCALES[k]})
                      for k in (A, B)}
        for k, copy in cls.copies.items():
            assert copy.wait_ready() == address(k)

    def test_each_reads_the_other(self):
        messages = {A: "你好，世界\n這是第二行", B: "謝謝，收到了。\n祝你有美好的一天"}
        for sender, receiver in ((A, B), (B, A)):
            with self.subTest(sender=LOCALES[sender], receiver=LOCALES[receiver]):
                text = messages[sender]
                source, target = self.copies[sender], self.copies[receiver]
                datagram = b"0" + text.replace("\n", "\r\n").encode(ENCODINGS[sender])
                before = len(target.log())
                mark, target_mark = source.mark(), target.mark()
                self.assertEqual(source.send_result(0, address(receiver), text),
                                 f"Send To {address(receiver)} Success")
                # The sender's own bytes on the wire, and back byte for byte.
                self.assertEqual(target.wait_log(before + 1)[before:],
                                 [(address(sender), datagram)])
                self.assertIn((address(receiver), 7, datagram), source.echoes(mark))
                notice = target.wait_event("notice", target_mark, timeout=2)["text"]
                self.assertTrue(notice.endswith(" , message : \r\n " + text.replace("\n", "\r\n")),
                                notice)
                self.assertEqual(target.viewer(), text + "\n")

    def test_what_the_legacy_set_cannot_carry_is_not_sent(self):
        a, b = self.copies[A], self.copies[B]
        before = len(b.log())
        mark = a.send(1, address(B), "这😀é")
        self.assertEqual(
            a.wait_event("notice", mark)["text"],
            "The message was not sent: this locale's character set, BIG5, cannot carry "
            "这 (U+8FD9), 😀 (U+1F600), é (U+00E9).")
        time.sleep(0.5)  # what was sent would have been logged by now
        self.assertEqual(b.log()[before:], [])
        self.assertEqual(a.echoes(mark), [])


if __name__ == "__main__":
    netns.exit_unless_runnable()
    unittest.main()

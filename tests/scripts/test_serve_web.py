"""scripts/serve-web: the online check's answer, gzipped copies, the folder's
bounds, and the certificate made once for --tls. Servers on 127.0.0.1 only."""

import gzip
import http.client
import os
import pathlib
import ssl
import subprocess
import sys
import tempfile
import unittest

SERVE = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "serve-web"


class Server:
    def __init__(self, folder, config, *args):
        env = dict(os.environ, XDG_CONFIG_HOME=str(config))
        self.process = subprocess.Popen([sys.executable, str(SERVE), "--dir", str(folder), "--port", "0", *args],
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env, text=True)
        line = self.process.stdout.readline()
        if not line.startswith("serve-web: open "):
            self.process.kill()
            raise AssertionError("no address printed: " + line + self.process.stderr.read())
        self.url = line.split()[-1]
        self.port = int(self.url.rstrip("/").rsplit(":", 1)[1])

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=10)


def request(port, path, method="GET", headers=None, context=None):
    if context:
        connection = http.client.HTTPSConnection("127.0.0.1", port, timeout=10, context=context)
    else:
        connection = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
    connection.request(method, path, headers=headers or {})
    response = connection.getresponse()
    body = response.read()
    connection.close()
    return response, body


class ServeWebTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        root = pathlib.Path(self.scratch.name)
        self.folder = root / "web"
        self.folder.mkdir()
        (self.folder / "index.html").write_text("<p>page</p>")
        self.wasm = bytes(range(256)) * 40
        (self.folder / "vroomtrail.wasm").write_bytes(self.wasm)
        (self.folder / "vroomtrail.wasm.gz").write_bytes(gzip.compress(self.wasm))
        (root / "secret.txt").write_text("outside")
        self.config = root / "config"

    def tearDown(self):
        self.scratch.cleanup()

    def test_answers_the_online_check_serves_gzip_to_who_takes_it_and_stays_in_its_folder(self):
        server = Server(self.folder, self.config)
        try:
            self.assertTrue(server.url.startswith("http://127.0.0.1:"))
            for method in ("GET", "HEAD"):
                response, body = request(server.port, "/connectivity?t=1", method)
                self.assertEqual((response.status, body), (204, b""), method)
                self.assertEqual(response.getheader("Cache-Control"), "no-store", method)
            cases = [  # (Accept-Encoding, Content-Encoding expected)
                ("gzip, deflate, br", "gzip"),
                ("", None),
                ("br", None),
            ]
            for accept, encoding in cases:
                response, body = request(server.port, "/vroomtrail.wasm", headers={"Accept-Encoding": accept})
                self.assertEqual(response.status, 200)
                self.assertEqual(response.getheader("Content-Type"), "application/wasm")
                self.assertEqual(response.getheader("Content-Encoding"), encoding, accept)
                self.assertEqual(gzip.decompress(body) if encoding else body, self.wasm, accept)
            for path in ("/../secret.txt", "/%2e%2e/secret.txt", "/nothing.js"):
                response, body = request(server.port, path)
                self.assertEqual(response.status, 404, path)
                self.assertNotIn(b"outside", body, path)
        finally:
            server.close()

    def test_tls_makes_a_certificate_once_that_verifies_the_server(self):
        certificates = []
        for _ in range(2):
            server = Server(self.folder, self.config, "--tls")
            try:
                self.assertTrue(server.url.startswith("https://127.0.0.1:"))
                made = sorted((self.config / "vroomtrail" / "serve-web").glob("*.crt"))
                self.assertEqual(len(made), 1)
                certificates.append(made[0].read_bytes())
                context = ssl.create_default_context(cafile=str(made[0]))
                response, _ = request(server.port, "/connectivity", context=context)
                self.assertEqual(response.status, 204)
                response, body = request(server.port, "/certificate.crt", context=context)
                self.assertEqual(body, certificates[-1])
            finally:
                server.close()
        self.assertEqual(certificates[0], certificates[1], "the second start keeps the first certificate")

    def test_a_folder_without_a_build_is_refused_with_the_fix(self):
        empty = pathlib.Path(self.scratch.name) / "empty"
        empty.mkdir()
        result = subprocess.run([sys.executable, str(SERVE), "--dir", str(empty), "--port", "0"],
                                capture_output=True, text=True, timeout=20)
        self.assertEqual(result.returncode, 1)
        self.assertIn("scripts/build-web", result.stderr)


if __name__ == "__main__":
    unittest.main()

// Sealed boxes and the password key.
(function (lh) {
  "use strict";

  const { HostError, fromBase64, fromUtf8, native, toBase64, utf8 } = lh;

  // ---------------------------------------------------------------- sealing

  // AES-256-GCM with a fresh 12-byte nonce; the purpose text is bound as additional data, so a box
  // sealed for one use never opens as another.
  function seal(key, purpose, value) {
    const nonce = native("crypto", "randomBytes", 12);
    const box = native("crypto", "aesGcmEncrypt", key, nonce, utf8(purpose), utf8(JSON.stringify(value)));
    return { nonce: toBase64(nonce), cipher: toBase64(box.cipher), tag: toBase64(box.tag) };
  }

  // The opened value, or null when the box is malformed or does not open with this key.
  function open(key, purpose, box) {
    if (!box || typeof box !== "object") return null;
    const parts = [box.nonce, box.cipher, box.tag].map(fromBase64);
    if (parts.includes(null)) return null;
    const answer = lh.host.native.crypto.aesGcmDecrypt(key, parts[0], utf8(purpose), parts[1], parts[2]);
    if (answer.err) return null;
    try {
      return JSON.parse(fromUtf8(answer.ok));
    } catch (error) {
      return null;
    }
  }

  const hmac = (key, data) => native("crypto", "hmacSha256", key, data);

  // A 32-byte PBKDF2-HMAC-SHA256 key, derived by the host's own implementation off the core's loop, so
  // other requests are answered meanwhile.
  function passwordKey(password, salt, iterations) {
    const passwordBytes = utf8(password);
    return new Promise((resolve, reject) => {
      const settle = (answer) => {
        passwordBytes.fill(0);
        if (answer.err) reject(new HostError(answer.err.code, answer.err.message));
        else resolve(answer.ok);
      };
      const started = lh.host.native.crypto.pbkdf2Sha256(passwordBytes, salt, iterations, settle);
      if (started.err) settle(started);
    });
  }

  Object.assign(lh, { hmac, open, passwordKey, seal });
})(globalThis.__lhCoreParts);

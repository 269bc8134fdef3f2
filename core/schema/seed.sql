-- Rows every new database starts with; run after schema.sql is committed.
-- The provinces and districts follow in ililce.sql.

-- The one rounding row: minutes in steps of 1, amounts in steps of 0.01,
-- both rounded up.
INSERT INTO YUVARLA (SAAT, UYON, SYON, UCRET) VALUES (1, '+', '+', 0.01);

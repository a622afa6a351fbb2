-- Placeholder demo content; replaced by the full demo bank.
UPDATE Settings SET SettingValue = 'Подготовка к экзамену' WHERE id = 1;
INSERT INTO Tema (numtema, tema, kolvopr) VALUES (1, 'Общие вопросы', 1);
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, vopros1, img)
VALUES (1, 1, 1, 'Сколько будет 2 + 2?', 0, 2, 3, 0, 0, NULL, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES (1, 1, '3'), (1, 2, '4'), (1, 3, '5');

-- Demo bank: electrical safety, qualification groups II-IV.
-- Built into build/demo/test.mdb by make_demo_bank; the Settings rows already exist.

UPDATE Settings SET SettingValue = 'Электробезопасность: подготовка к проверке знаний' WHERE id = 1;
UPDATE Settings SET SettingValue = 'Подготовка к экзамену по электробезопасности' WHERE id = 2;
UPDATE Settings SET SettingValue = 'Электробезопасность. Группы II–IV' WHERE id = 3;
UPDATE Settings SET SettingValue = 'Учебная база вопросов для самоподготовки электротехнического персонала к проверке знаний правил работы в электроустановках (группы по электробезопасности II–IV). Ответы сверяйте с действующими правилами.' WHERE id = 4;
UPDATE Settings SET SettingValue = '01.12.2026' WHERE id = 5;
UPDATE Settings SET SettingValue = 'Вопросы и ответы' WHERE id = 6;

-- Тема 1. Общие положения и термины
INSERT INTO Tema (numtema, tema, kolvopr) VALUES (1, 'Общие положения и термины', 6);
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (1, 1, 1, 'На какие группы по напряжению делятся электроустановки в отношении мер электробезопасности?', 0, 2, 4, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (1, 1, 'До 42 В, от 42 до 1000 В и выше 1000 В'),
  (1, 2, 'До 1000 В и выше 1000 В'),
  (1, 3, 'До 380 В и выше 380 В'),
  (1, 4, 'До 10 кВ и выше 10 кВ');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (2, 1, 2, 'Какая электроустановка называется действующей?', 0, 1, 3, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (2, 1, 'Электроустановка или её часть, которая находится под напряжением либо на которую напряжение может быть подано включением коммутационных аппаратов'),
  (2, 2, 'Только электроустановка, которая в данный момент находится под напряжением'),
  (2, 3, 'Электроустановка, введённая в эксплуатацию не более года назад');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (3, 1, 3, 'Что называется токоведущей частью электроустановки?', 0, 3, 4, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (3, 1, 'Любая металлическая часть электрооборудования, доступная прикосновению'),
  (3, 2, 'Проводящая часть, нормально не находящаяся под напряжением, но которая может оказаться под ним при повреждении изоляции'),
  (3, 3, 'Проводящая часть электроустановки, находящаяся в процессе её работы под рабочим напряжением, в том числе нулевой рабочий проводник'),
  (3, 4, 'Только провода воздушных линий электропередачи');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (4, 1, 4, 'Что называется открытой проводящей частью электроустановки?', 0, 3, 3, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (4, 1, 'Проводящая часть, находящаяся под рабочим напряжением и не имеющая изоляции'),
  (4, 2, 'Проводящая часть, не являющаяся частью электроустановки'),
  (4, 3, 'Доступная прикосновению проводящая часть, нормально не находящаяся под напряжением, но которая может оказаться под напряжением при повреждении основной изоляции');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (5, 1, 5, 'Кем назначается ответственный за электрохозяйство организации?', 0, 1, 4, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (5, 1, 'Руководителем организации распорядительным документом'),
  (5, 2, 'Инспектором органа государственного энергетического надзора'),
  (5, 3, 'Энергоснабжающей организацией'),
  (5, 4, 'Общим собранием работников');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (6, 1, 6, 'К какой категории электротехнического персонала относятся работники, которые выполняют осмотры электроустановок, оперативные переключения, подготовку рабочих мест и допуск к работам?', 0, 2, 3, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (6, 1, 'Ремонтный персонал'),
  (6, 2, 'Оперативный персонал'),
  (6, 3, 'Неэлектротехнический персонал');

-- Тема 2. Группы по электробезопасности
INSERT INTO Tema (numtema, tema, kolvopr) VALUES (2, 'Группы по электробезопасности', 8);
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (7, 2, 1, 'Сколько групп по электробезопасности установлено для персонала?', 0, 3, 4, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (7, 1, 'Три'),
  (7, 2, 'Четыре'),
  (7, 3, 'Пять'),
  (7, 4, 'Шесть');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (8, 2, 2, 'Какому персоналу присваивается группа I по электробезопасности?', 0, 4, 4, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (8, 1, 'Электромонтёрам со стажем работы менее года'),
  (8, 2, 'Административно-техническому персоналу'),
  (8, 3, 'Оперативному персоналу'),
  (8, 4, 'Неэлектротехническому персоналу');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (9, 2, 3, 'С какой периодичностью проводится присвоение группы I по электробезопасности?', 0, 1, 4, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (9, 1, 'Не реже 1 раза в год'),
  (9, 2, 'Не реже 1 раза в 3 года'),
  (9, 3, 'Не реже 1 раза в 5 лет'),
  (9, 4, 'Один раз при приёме на работу');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (10, 2, 4, 'С какого возраста работнику может быть присвоена группа III по электробезопасности?', 0, 3, 4, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (10, 1, 'С 16 лет'),
  (10, 2, 'С 17 лет'),
  (10, 3, 'С 18 лет'),
  (10, 4, 'С 21 года');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (11, 2, 5, 'Какую наименьшую группу по электробезопасности может иметь электротехнический персонал?', 0, 2, 4, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (11, 1, 'Группу I'),
  (11, 2, 'Группу II'),
  (11, 3, 'Группу III'),
  (11, 4, 'Группу IV');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (12, 2, 6, 'Какую группу по электробезопасности должен иметь ответственный за электрохозяйство организации, у которой есть электроустановки только напряжением до 1000 В?', 0, 3, 4, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (12, 1, 'Группу II'),
  (12, 2, 'Группу III'),
  (12, 3, 'Группу IV'),
  (12, 4, 'Группу V');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (13, 2, 7, 'Кто проводит присвоение группы I по электробезопасности?', 0, 2, 3, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (13, 1, 'Любой работник с группой II'),
  (13, 2, 'Работник из числа электротехнического персонала с группой не ниже III, назначенный распоряжением руководителя организации'),
  (13, 3, 'Специалист по охране труда, не имеющий группы по электробезопасности');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (14, 2, 8, 'Сколько работников с группой II допускается включать в бригаду на каждого её члена с группой III?', 0, 1, 4, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (14, 1, 'Одного; при этом общее число членов бригады с группой II не должно превышать трёх'),
  (14, 2, 'Двух; при этом общее число членов бригады с группой II не должно превышать шести'),
  (14, 3, 'Трёх; общее число членов бригады с группой II не ограничено'),
  (14, 4, 'Включать в бригаду работников с группой II запрещено');

-- Тема 3. Подготовка персонала и проверка знаний
INSERT INTO Tema (numtema, tema, kolvopr) VALUES (3, 'Подготовка персонала и проверка знаний', 5);
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (15, 3, 1, 'С какой периодичностью проводится очередная проверка знаний у электротехнического персонала, который непосредственно выполняет работы в действующих электроустановках?', 0, 1, 5, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (15, 1, 'Не реже 1 раза в год'),
  (15, 2, 'Не реже 1 раза в 2 года'),
  (15, 3, 'Не реже 1 раза в 3 года'),
  (15, 4, 'Не реже 1 раза в 5 лет'),
  (15, 5, 'Только при приёме на работу');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (16, 3, 2, 'С какой периодичностью проводится очередная проверка знаний у административно-технического персонала, который не организует и не выполняет работы в электроустановках и не имеет права выдачи нарядов и распоряжений?', 0, 3, 4, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (16, 1, '1 раз в 6 месяцев'),
  (16, 2, '1 раз в год'),
  (16, 3, '1 раз в 3 года'),
  (16, 4, '1 раз в 5 лет');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (17, 3, 3, 'В какой срок должен пройти повторную проверку знаний работник, получивший неудовлетворительную оценку?', 0, 2, 4, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (17, 1, 'Не позднее 1 недели со дня последней проверки'),
  (17, 2, 'Не позднее 1 месяца со дня последней проверки'),
  (17, 3, 'Не ранее чем через 6 месяцев'),
  (17, 4, 'В следующем календарном году');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (18, 3, 4, 'Какова продолжительность стажировки электротехнического персонала перед допуском к самостоятельной работе?', 0, 2, 4, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (18, 1, 'Одна смена'),
  (18, 2, 'От 2 до 14 смен'),
  (18, 3, 'От 15 до 30 смен'),
  (18, 4, 'Не менее 3 месяцев');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (19, 3, 5, 'В каком из перечисленных случаев проводится внеочередная проверка знаний?', 0, 4, 4, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (19, 1, 'При уходе работника в ежегодный оплачиваемый отпуск'),
  (19, 2, 'После каждого выходного дня'),
  (19, 3, 'При смене фамилии работника'),
  (19, 4, 'При введении в действие новых или переработанных норм и правил');

-- Тема 4. Действие электрического тока на организм человека
INSERT INTO Tema (numtema, tema, kolvopr) VALUES (4, 'Действие электрического тока на организм человека', 7);
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (20, 4, 1, 'Какие виды воздействия оказывает электрический ток на организм человека?', 0, 3, 4, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (20, 1, 'Только термическое'),
  (20, 2, 'Только механическое'),
  (20, 3, 'Термическое, электролитическое, механическое и биологическое'),
  (20, 4, 'Только биологическое');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (21, 4, 2, 'Какое значение переменного тока частотой 50 Гц считается пороговым неотпускающим, то есть таким, при котором человек не может самостоятельно оторваться от токоведущей части?', 0, 2, 4, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (21, 1, '0,6–1,5 мА'),
  (21, 2, '10–15 мА'),
  (21, 3, '0,5–1 А'),
  (21, 4, '3–5 А');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (22, 4, 3, 'Какое значение переменного тока частотой 50 Гц, проходящего через тело человека, считается фибрилляционным?', 0, 3, 3, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (22, 1, 'Около 1 мА'),
  (22, 2, 'Около 5 мА'),
  (22, 3, 'Около 100 мА');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (23, 4, 4, 'Что из перечисленного относится к местным электротравмам?', 0, 5, 5, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (23, 1, 'Фибрилляция сердца'),
  (23, 2, 'Остановка дыхания'),
  (23, 3, 'Потеря сознания'),
  (23, 4, 'Судорожное сокращение мышц'),
  (23, 5, 'Металлизация кожи');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (24, 4, 5, 'Что называется шаговым напряжением?', 0, 1, 4, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (24, 1, 'Напряжение между двумя точками поверхности земли на расстоянии шага, на которых одновременно стоит человек'),
  (24, 2, 'Напряжение между фазным и нулевым проводниками'),
  (24, 3, 'Напряжение, на которое рассчитана изоляция обуви'),
  (24, 4, 'Напряжение между рукой человека и корпусом электрооборудования');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (25, 4, 6, 'Как следует передвигаться в зоне растекания тока замыкания на землю?', 0, 3, 4, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (25, 1, 'Бегом, широкими шагами'),
  (25, 2, 'Ползком, опираясь на руки'),
  (25, 3, '«Гусиным шагом»: пятка шагающей ноги, не отрываясь от земли, приставляется к носку другой ноги'),
  (25, 4, 'Обычным шагом, не обращая внимания на его длину');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (26, 4, 7, 'Что называется напряжением прикосновения?', 0, 2, 3, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (26, 1, 'Номинальное напряжение электроустановки'),
  (26, 2, 'Напряжение между двумя проводящими частями или между проводящей частью и землёй при одновременном прикосновении к ним человека'),
  (26, 3, 'Напряжение, при котором срабатывает устройство защитного отключения');

-- Тема 5. Первая помощь при поражении электрическим током
INSERT INTO Tema (numtema, tema, kolvopr) VALUES (5, 'Первая помощь при поражении электрическим током', 8);
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (27, 5, 1, 'Что необходимо сделать в первую очередь при поражении человека электрическим током?', 0, 1, 4, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (27, 1, 'Как можно быстрее освободить пострадавшего от действия тока, соблюдая меры собственной безопасности'),
  (27, 2, 'Дать пострадавшему воды'),
  (27, 3, 'Ждать прибытия скорой помощи, ничего не предпринимая'),
  (27, 4, 'Растереть пострадавшему руки и ноги');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (28, 5, 2, 'Как можно оттащить пострадавшего от токоведущих частей в электроустановке до 1000 В, если под рукой нет защитных средств?', 0, 3, 3, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (28, 1, 'Взявшись двумя руками за его руки или ноги'),
  (28, 2, 'За мокрую одежду, прилегающую к телу'),
  (28, 3, 'Взявшись одной рукой за его сухую одежду, отстающую от тела, не касаясь открытых частей тела');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (29, 5, 3, 'Каким должно быть соотношение надавливаний на грудную клетку и искусственных вдохов при сердечно-лёгочной реанимации взрослого?', 0, 4, 6, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (29, 1, '2:1'),
  (29, 2, '3:1'),
  (29, 3, '10:1'),
  (29, 4, '30:2'),
  (29, 5, '50:1'),
  (29, 6, '100:10');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (30, 5, 4, 'С какой частотой выполняют надавливания на грудину при сердечно-лёгочной реанимации взрослого?', 0, 3, 4, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (30, 1, '20–30 в минуту'),
  (30, 2, '40–60 в минуту'),
  (30, 3, '100–120 в минуту'),
  (30, 4, '200–250 в минуту');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (31, 5, 5, 'На какую глубину должна прогибаться грудина взрослого пострадавшего при надавливаниях?', 0, 2, 3, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (31, 1, '1–2 см'),
  (31, 2, '5–6 см'),
  (31, 3, '10–12 см');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (32, 5, 6, 'Какое действие недопустимо при оказании первой помощи при электрическом ожоге?', 0, 3, 3, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (32, 1, 'Наложить на обожжённое место стерильную повязку'),
  (32, 2, 'Вызвать скорую медицинскую помощь'),
  (32, 3, 'Вскрывать пузыри и смазывать обожжённое место жиром или мазью');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (33, 5, 7, 'Нужно ли направлять к врачу пострадавшего от электрического тока, если после поражения он чувствует себя хорошо?', 0, 1, 2, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (33, 1, 'Да, обязательно'),
  (33, 2, 'Нет, если нет видимых ожогов');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (34, 5, 8, 'Сколько времени отводится на определение наличия нормального дыхания у пострадавшего без сознания?', 0, 1, 4, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (34, 1, 'Не более 10 секунд'),
  (34, 2, 'Не менее 1 минуты'),
  (34, 3, '3–5 минут'),
  (34, 4, 'Дыхание не проверяют');

-- Тема 6. Классификация помещений по опасности поражения электрическим током
INSERT INTO Tema (numtema, tema, kolvopr) VALUES (6, 'Классификация помещений по опасности поражения электрическим током', 6);
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (35, 6, 1, 'На какие категории делятся помещения в отношении опасности поражения людей электрическим током?', 0, 2, 4, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (35, 1, 'Сухие и сырые'),
  (35, 2, 'Без повышенной опасности, с повышенной опасностью, особо опасные'),
  (35, 3, 'Взрывоопасные и пожароопасные'),
  (35, 4, 'Первой, второй и третьей категории надёжности');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (36, 6, 2, 'Какое из перечисленных условий создаёт повышенную опасность поражения электрическим током в помещении?', 0, 4, 5, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (36, 1, 'Относительная влажность воздуха 50%'),
  (36, 2, 'Сухой деревянный пол'),
  (36, 3, 'Температура воздуха +20 °С'),
  (36, 4, 'Токопроводящие полы: металлические, земляные, железобетонные, кирпичные'),
  (36, 5, 'Естественное освещение');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (37, 6, 3, 'Какие помещения относятся к сырым?', 0, 3, 3, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (37, 1, 'Помещения, в которых относительная влажность воздуха не превышает 60%'),
  (37, 2, 'Помещения, в которых относительная влажность воздуха от 60 до 75%'),
  (37, 3, 'Помещения, в которых относительная влажность воздуха длительно превышает 75%');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (38, 6, 4, 'Какие помещения относятся к жарким?', 0, 1, 3, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (38, 1, 'Помещения, в которых температура постоянно или периодически (более 1 суток) превышает +35 °С'),
  (38, 2, 'Помещения, в которых температура хотя бы раз в год поднимается выше +25 °С'),
  (38, 3, 'Любые помещения, в которых установлены отопительные приборы');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (39, 6, 5, 'Какое из перечисленных условий делает помещение особо опасным?', 0, 4, 4, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (39, 1, 'Наличие только одного условия повышенной опасности'),
  (39, 2, 'Сухой деревянный пол'),
  (39, 3, 'Высота потолков более 5 м'),
  (39, 4, 'Особая сырость: относительная влажность воздуха близка к 100%');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (40, 6, 6, 'К какой категории в отношении опасности поражения электрическим током приравниваются территории размещения наружных электроустановок?', 0, 3, 3, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (40, 1, 'К помещениям без повышенной опасности'),
  (40, 2, 'К помещениям с повышенной опасностью'),
  (40, 3, 'К особо опасным помещениям');

-- Тема 7. Электрозащитные средства: виды и назначение
INSERT INTO Tema (numtema, tema, kolvopr) VALUES (7, 'Электрозащитные средства: виды и назначение', 7);
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (41, 7, 1, 'Какие электрозащитные средства называются основными?', 0, 1, 4, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (41, 1, 'Средства, изоляция которых длительно выдерживает рабочее напряжение электроустановки и которые позволяют работать на токоведущих частях под напряжением'),
  (41, 2, 'Средства, которые сами по себе не могут защитить от поражения электрическим током'),
  (41, 3, 'Любые средства, выданные работнику под расписку'),
  (41, 4, 'Средства защиты органов зрения и слуха');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (42, 7, 2, 'Какое из перечисленных средств является основным электрозащитным средством в электроустановках до 1000 В?', 0, 3, 5, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (42, 1, 'Диэлектрические боты'),
  (42, 2, 'Диэлектрический ковёр'),
  (42, 3, 'Диэлектрические перчатки'),
  (42, 4, 'Изолирующая подставка'),
  (42, 5, 'Диэлектрические галоши');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (43, 7, 3, 'К каким электрозащитным средствам относятся диэлектрические перчатки в электроустановках выше 1000 В?', 0, 2, 2, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (43, 1, 'К основным'),
  (43, 2, 'К дополнительным');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (44, 7, 4, 'Какое из перечисленных средств является основным электрозащитным средством в электроустановках выше 1000 В?', 0, 5, 5, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (44, 1, 'Диэлектрические перчатки'),
  (44, 2, 'Диэлектрические боты'),
  (44, 3, 'Диэлектрический ковёр'),
  (44, 4, 'Изолирующая подставка'),
  (44, 5, 'Изолирующая штанга');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (45, 7, 5, 'Какое средство является основным электрозащитным средством как в электроустановках до 1000 В, так и выше 1000 В?', 0, 2, 4, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (45, 1, 'Диэлектрические перчатки'),
  (45, 2, 'Указатель напряжения'),
  (45, 3, 'Диэлектрические боты'),
  (45, 4, 'Диэлектрический ковёр');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (46, 7, 6, 'К каким электрозащитным средствам относятся диэлектрические боты?', 0, 3, 3, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (46, 1, 'К основным во всех электроустановках'),
  (46, 2, 'К основным только в электроустановках до 1000 В'),
  (46, 3, 'К дополнительным во всех электроустановках');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (47, 7, 7, 'Для чего применяются дополнительные электрозащитные средства?', 0, 2, 3, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (47, 1, 'Для работы на токоведущих частях под напряжением без основных средств'),
  (47, 2, 'Они дополняют основные средства и защищают от напряжения прикосновения и шагового напряжения, но сами по себе не защищают от поражения током'),
  (47, 3, 'Для замены основных средств при их отсутствии');

-- Тема 8. Испытание и использование средств защиты
INSERT INTO Tema (numtema, tema, kolvopr) VALUES (8, 'Испытание и использование средств защиты', 8);
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (48, 8, 1, 'С какой периодичностью проводятся эксплуатационные электрические испытания диэлектрических перчаток?', 0, 2, 6, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (48, 1, '1 раз в 3 месяца'),
  (48, 2, '1 раз в 6 месяцев'),
  (48, 3, '1 раз в 12 месяцев'),
  (48, 4, '1 раз в 24 месяца'),
  (48, 5, '1 раз в 36 месяцев'),
  (48, 6, 'Испытания не проводятся');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (49, 8, 2, 'С какой периодичностью проводятся эксплуатационные электрические испытания диэлектрических бот?', 0, 3, 3, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (49, 1, '1 раз в 6 месяцев'),
  (49, 2, '1 раз в 12 месяцев'),
  (49, 3, '1 раз в 36 месяцев');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (50, 8, 3, 'Какой должна быть длина диэлектрических перчаток?', 0, 1, 3, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (50, 1, 'Не менее 350 мм'),
  (50, 2, 'Не менее 200 мм'),
  (50, 3, 'Не более 250 мм');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (51, 8, 4, 'Как проверяют диэлектрические перчатки на наличие проколов перед применением?', 0, 2, 4, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (51, 1, 'Растягивают их до предела'),
  (51, 2, 'Скручивают их в сторону пальцев'),
  (51, 3, 'Проверка перед применением не требуется'),
  (51, 4, 'Прикладывают их к токоведущей части под напряжением');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (52, 8, 5, 'Разрешается ли пользоваться электрозащитным средством, срок очередного испытания которого истёк?', 0, 2, 2, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (52, 1, 'Да, если на нём нет видимых повреждений'),
  (52, 2, 'Нет');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (53, 8, 6, 'С какой периодичностью проводятся эксплуатационные испытания указателей напряжения до 1000 В?', 0, 2, 4, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (53, 1, '1 раз в 6 месяцев'),
  (53, 2, '1 раз в 12 месяцев'),
  (53, 3, '1 раз в 36 месяцев'),
  (53, 4, '1 раз в 5 лет');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (54, 8, 7, 'Допускается ли подворачивать края диэлектрических перчаток при работе?', 0, 1, 2, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (54, 1, 'Нет'),
  (54, 2, 'Да');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (55, 8, 8, 'Что разрешается делать для защиты диэлектрических перчаток от механических повреждений?', 0, 3, 3, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (55, 1, 'Смазывать их машинным маслом'),
  (55, 2, 'Обматывать их изоляционной лентой'),
  (55, 3, 'Надевать поверх них кожаные или брезентовые перчатки или рукавицы');

-- Тема 9. Организационные мероприятия
INSERT INTO Tema (numtema, tema, kolvopr) VALUES (9, 'Организационные мероприятия', 7);
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (56, 9, 1, 'Что из перечисленного относится к организационным мероприятиям, обеспечивающим безопасность работ в электроустановках?', 0, 3, 5, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (56, 1, 'Проверка отсутствия напряжения'),
  (56, 2, 'Установка заземления'),
  (56, 3, 'Допуск к работе'),
  (56, 4, 'Вывешивание запрещающих плакатов на приводах'),
  (56, 5, 'Отключение коммутационных аппаратов');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (57, 9, 2, 'На какой срок выдаётся наряд-допуск?', 0, 2, 4, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (57, 1, 'Не более 1 рабочей смены'),
  (57, 2, 'Не более 15 календарных дней со дня начала работы'),
  (57, 3, 'Не более 30 календарных дней'),
  (57, 4, 'Не более 1 года');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (58, 9, 3, 'Сколько раз может быть продлён наряд-допуск?', 0, 1, 4, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (58, 1, 'Один раз на срок не более 15 календарных дней со дня продления'),
  (58, 2, 'Два раза по 15 календарных дней'),
  (58, 3, 'Неограниченное число раз'),
  (58, 4, 'Продление наряда не допускается');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (59, 9, 4, 'Сколько хранятся наряды, работы по которым полностью закончены, если при их выполнении не было аварий, инцидентов и несчастных случаев?', 0, 2, 4, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (59, 1, '10 суток'),
  (59, 2, '30 суток'),
  (59, 3, '1 год'),
  (59, 4, '5 лет');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (60, 9, 5, 'В течение какого времени действует распоряжение на производство работ?', 0, 4, 4, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (60, 1, 'В течение 15 календарных дней'),
  (60, 2, 'В течение месяца'),
  (60, 3, 'До отмены выдавшим его работником'),
  (60, 4, 'В течение рабочего дня (смены) исполнителей');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (61, 9, 6, 'Какую группу по электробезопасности должен иметь работник, выдающий наряд в электроустановках напряжением выше 1000 В?', 0, 4, 4, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (61, 1, 'Группу II'),
  (61, 2, 'Группу III'),
  (61, 3, 'Группу IV'),
  (61, 4, 'Группу V');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (62, 9, 7, 'Какую группу по электробезопасности должен иметь наблюдающий?', 0, 2, 4, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (62, 1, 'Группу II'),
  (62, 2, 'Группу III'),
  (62, 3, 'Группу IV'),
  (62, 4, 'Группу V');

-- Тема 10. Технические мероприятия
INSERT INTO Tema (numtema, tema, kolvopr) VALUES (10, 'Технические мероприятия', 7);
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (63, 10, 1, 'Какое техническое мероприятие выполняется первым при подготовке рабочего места со снятием напряжения?', 0, 1, 4, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (63, 1, 'Производство необходимых отключений и принятие мер, препятствующих подаче напряжения на место работы'),
  (63, 2, 'Установка заземления'),
  (63, 3, 'Проверка отсутствия напряжения'),
  (63, 4, 'Вывешивание указательных плакатов «Заземлено»');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (64, 10, 2, 'Какое техническое мероприятие выполняется непосредственно после проверки отсутствия напряжения?', 0, 3, 3, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (64, 1, 'Вывешивание запрещающих плакатов на приводах'),
  (64, 2, 'Отключение коммутационных аппаратов'),
  (64, 3, 'Установка заземления: включение заземляющих ножей или наложение переносных заземлений');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (65, 10, 3, 'Как проверяют исправность указателя напряжения непосредственно перед применением?', 0, 2, 4, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (65, 1, 'Прикасаясь к его контакту рукой'),
  (65, 2, 'На токоведущих частях, заведомо находящихся под напряжением, или специальным прибором'),
  (65, 3, 'Только по дате последнего испытания'),
  (65, 4, 'Исправность перед применением не проверяют');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (66, 10, 4, 'В каком порядке устанавливают переносное заземление?', 0, 2, 3, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (66, 1, 'Сначала накладывают на токоведущие части, затем присоединяют к заземляющему устройству'),
  (66, 2, 'Сначала присоединяют к заземляющему устройству, затем после проверки отсутствия напряжения накладывают на токоведущие части'),
  (66, 3, 'Порядок установки значения не имеет');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (67, 10, 5, 'В каком порядке снимают переносное заземление?', 0, 2, 2, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (67, 1, 'Сначала отсоединяют от заземляющего устройства, затем снимают с токоведущих частей'),
  (67, 2, 'Сначала снимают с токоведущих частей, затем отсоединяют от заземляющего устройства');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (68, 10, 6, 'Каким должно быть сечение медных проводов переносных заземлений в электроустановках напряжением выше 1000 В?', 0, 3, 4, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (68, 1, 'Не менее 4 кв. мм'),
  (68, 2, 'Не менее 10 кв. мм'),
  (68, 3, 'Не менее 25 кв. мм'),
  (68, 4, 'Сечение не нормируется');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (69, 10, 7, 'С применением какого средства защиты пользуются указателем напряжения в электроустановках выше 1000 В?', 0, 1, 3, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (69, 1, 'Диэлектрических перчаток'),
  (69, 2, 'Хлопчатобумажных перчаток'),
  (69, 3, 'Средства защиты рук не нужны');

-- Тема 11. Плакаты и знаки безопасности
INSERT INTO Tema (numtema, tema, kolvopr) VALUES (11, 'Плакаты и знаки безопасности', 8);
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (70, 11, 1, 'К какому виду относится плакат «Не включать! Работают люди»?', 0, 1, 4, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (70, 1, 'Запрещающий'),
  (70, 2, 'Предупреждающий'),
  (70, 3, 'Предписывающий'),
  (70, 4, 'Указательный');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (71, 11, 2, 'К какому виду относится плакат «Стой! Напряжение»?', 0, 2, 4, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (71, 1, 'Запрещающий'),
  (71, 2, 'Предупреждающий'),
  (71, 3, 'Предписывающий'),
  (71, 4, 'Указательный');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (72, 11, 3, 'Где вывешивается плакат «Не включать! Работают люди»?', 0, 3, 4, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (72, 1, 'На дверях помещения, где хранятся средства защиты'),
  (72, 2, 'На месте производства работ'),
  (72, 3, 'На приводах коммутационных аппаратов, при ошибочном включении которых может быть подано напряжение на рабочее место'),
  (72, 4, 'На заземлённых токоведущих частях');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (73, 11, 4, 'Какой знак безопасности изображён на рисунке?', 0, 2, 3, 0, 0, 'pic1.png');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (73, 1, 'Запрещающий знак «Запрещается пользоваться открытым огнём»'),
  (73, 2, 'Предупреждающий знак «Опасность поражения электрическим током»'),
  (73, 3, 'Указательный знак «Место для курения»');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (74, 11, 5, 'К какому виду относится плакат, изображённый на рисунке?', 0, 4, 4, 0, 0, 'pic2.png');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (74, 1, 'Запрещающий'),
  (74, 2, 'Предупреждающий'),
  (74, 3, 'Предписывающий'),
  (74, 4, 'Указательный');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (75, 11, 6, 'Где вывешивается плакат, изображённый на рисунке?', 0, 1, 4, 0, 0, 'pic3.png');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (75, 1, 'На месте производства работ'),
  (75, 2, 'На приводах отключённых коммутационных аппаратов'),
  (75, 3, 'На ограждениях камер с оборудованием под напряжением'),
  (75, 4, 'На наружной стороне дверей распределительного устройства');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (76, 11, 7, 'Какой плакат вывешивается на конструкциях, по которым разрешается подниматься к рабочему месту?', 0, 3, 4, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (76, 1, '«Работать здесь»'),
  (76, 2, '«Не влезай! Убьёт»'),
  (76, 3, '«Влезать здесь»'),
  (76, 4, '«Заземлено»');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (77, 11, 8, 'Является ли плакат «Испытание. Опасно для жизни» предупреждающим?', 0, 1, 2, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (77, 1, 'Да'),
  (77, 2, 'Нет');

-- Тема 12. Защитное заземление, зануление и защитное отключение
INSERT INTO Tema (numtema, tema, kolvopr) VALUES (12, 'Защитное заземление, зануление и защитное отключение', 8);
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (78, 12, 1, 'Что называется защитным заземлением?', 0, 2, 3, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (78, 1, 'Заземление точки токоведущих частей, необходимое для работы электроустановки, а не для электробезопасности'),
  (78, 2, 'Заземление, выполняемое в целях электробезопасности'),
  (78, 3, 'Изоляция корпуса электрооборудования от земли');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (79, 12, 2, 'В какой системе заземления нулевой защитный и нулевой рабочий проводники совмещены в одном проводнике на всём её протяжении?', 0, 1, 5, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (79, 1, 'TN-C'),
  (79, 2, 'TN-S'),
  (79, 3, 'TN-C-S'),
  (79, 4, 'TT'),
  (79, 5, 'IT');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (80, 12, 3, 'Какое назначение имеет жила кабеля, обозначенная на рисунке цифрой 3?', 0, 3, 3, 0, 0, 'pic5.png');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (80, 1, 'Фазный проводник (L)'),
  (80, 2, 'Нулевой рабочий проводник (N)'),
  (80, 3, 'Нулевой защитный проводник (PE)');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (81, 12, 4, 'Каким цветом обозначается нулевой рабочий проводник (N)?', 0, 2, 4, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (81, 1, 'Жёлто-зелёными полосами'),
  (81, 2, 'Голубым'),
  (81, 3, 'Красным'),
  (81, 4, 'Чёрным');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (82, 12, 5, 'Каким должен быть номинальный отключающий дифференциальный ток УЗО, применяемого для дополнительной защиты от прямого прикосновения?', 0, 1, 4, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (82, 1, 'Не более 30 мА'),
  (82, 2, 'Не менее 300 мА'),
  (82, 3, '1 А'),
  (82, 4, '10 А');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (83, 12, 6, 'На что реагирует устройство защитного отключения (УЗО)?', 0, 4, 4, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (83, 1, 'Только на ток короткого замыкания между фазами'),
  (83, 2, 'На повышение температуры в помещении'),
  (83, 3, 'На снижение частоты сети'),
  (83, 4, 'На дифференциальный ток (ток утечки)');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (84, 12, 7, 'Каким должно быть в любое время года сопротивление заземляющего устройства, к которому присоединена нейтраль трансформатора, при линейном напряжении трёхфазного источника 380 В?', 0, 2, 5, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (84, 1, 'Не более 2 Ом'),
  (84, 2, 'Не более 4 Ом'),
  (84, 3, 'Не более 8 Ом'),
  (84, 4, 'Не более 40 Ом'),
  (84, 5, 'Не более 100 Ом');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (85, 12, 8, 'Допускается ли использовать трубопроводы газоснабжения в качестве защитных проводников (PE)?', 0, 2, 2, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (85, 1, 'Да'),
  (85, 2, 'Нет');

-- Тема 13. Электроинструмент и переносные светильники
INSERT INTO Tema (numtema, tema, kolvopr) VALUES (13, 'Электроинструмент и переносные светильники', 6);
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (86, 13, 1, 'Какому классу электроинструмента соответствует знак на его корпусе, изображённый на рисунке?', 0, 3, 4, 0, 0, 'pic4.png');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (86, 1, 'Класс 0'),
  (86, 2, 'Класс I: защитное заземление через вилку'),
  (86, 3, 'Класс II: двойная или усиленная изоляция'),
  (86, 4, 'Класс III: питание безопасным сверхнизким напряжением');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (87, 13, 2, 'Чем характеризуется электроинструмент класса III?', 0, 3, 4, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (87, 1, 'Имеет заземляющий контакт в вилке'),
  (87, 2, 'Имеет только основную изоляцию без заземления'),
  (87, 3, 'Питается от источника безопасного сверхнизкого напряжения'),
  (87, 4, 'Питается напряжением 380 В');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (88, 13, 3, 'Какой из перечисленных классов электроинструмента допускается применять в помещениях с повышенной опасностью без электрозащитных средств?', 0, 2, 3, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (88, 1, 'Класс I'),
  (88, 2, 'Класс II'),
  (88, 3, 'Любой класс, если помещение сухое');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (89, 13, 4, 'Что должен сделать работник, если во время работы электроинструментом в сети исчезло напряжение?', 0, 1, 3, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (89, 1, 'Отсоединить электроинструмент от сети'),
  (89, 2, 'Оставить инструмент включённым и ждать появления напряжения'),
  (89, 3, 'Разобрать инструмент для проверки');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (90, 13, 5, 'Какое напряжение допускается для питания ручных переносных светильников при работе внутри металлических ёмкостей (котлов, баков)?', 0, 1, 6, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (90, 1, 'Не выше 12 В'),
  (90, 2, 'Не выше 50 В'),
  (90, 3, 'Не выше 127 В'),
  (90, 4, 'Не выше 220 В'),
  (90, 5, 'Не выше 380 В'),
  (90, 6, 'Напряжение не нормируется');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (91, 13, 6, 'Что из перечисленного запрещается при работе с электроинструментом?', 0, 4, 4, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (91, 1, 'Проверять исправность кабеля и вилки перед работой'),
  (91, 2, 'Отключать инструмент от сети при перерыве в работе'),
  (91, 3, 'Проверять работу инструмента на холостом ходу'),
  (91, 4, 'Натягивать, перекручивать и перегибать кабель, ставить на него груз');

-- Тема 14. Осмотры электроустановок и тушение пожаров
INSERT INTO Tema (numtema, tema, kolvopr) VALUES (14, 'Осмотры электроустановок и тушение пожаров', 8);
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (92, 14, 1, 'Какой работник из числа оперативного персонала может единолично осматривать электроустановку?', 0, 3, 3, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (92, 1, 'Любой работник с группой I'),
  (92, 2, 'Любой работник с группой II'),
  (92, 3, 'Работник, обслуживающий данную электроустановку и имеющий группу не ниже III');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (93, 14, 2, 'Что запрещается при осмотре распределительного устройства?', 0, 2, 3, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (93, 1, 'Записывать обнаруженные неисправности'),
  (93, 2, 'Снимать предупреждающие плакаты и ограждения, проникать за них, касаться токоведущих частей'),
  (93, 3, 'Сообщать о неисправностях вышестоящему оперативному персоналу');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (94, 14, 3, 'Ближе какого расстояния запрещается приближаться к месту замыкания на землю в открытом распределительном устройстве и на ВЛ напряжением 3–35 кВ, кроме случаев оперативных переключений и освобождения людей?', 0, 4, 4, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (94, 1, '1 м'),
  (94, 2, '2 м'),
  (94, 3, '4 м'),
  (94, 4, '8 м');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (95, 14, 4, 'Какие огнетушители допускается применять для тушения электроустановок под напряжением до 10 кВ?', 0, 2, 3, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (95, 1, 'Воздушно-пенные'),
  (95, 2, 'Углекислотные'),
  (95, 3, 'Химические пенные');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (96, 14, 5, 'На каком расстоянии от электроустановки под напряжением должен находиться раструб углекислотного огнетушителя при тушении?', 0, 3, 3, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (96, 1, 'Вплотную к горящему оборудованию'),
  (96, 2, 'Не ближе 10 см'),
  (96, 3, 'Не ближе 1 м');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (97, 14, 6, 'Почему при работе с углекислотным огнетушителем нельзя браться за раструб голой рукой?', 0, 2, 3, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (97, 1, 'Раструб находится под напряжением сети'),
  (97, 2, 'Раструб сильно охлаждается, возможно обморожение рук'),
  (97, 3, 'Раструб сильно нагревается от выходящего газа');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (98, 14, 7, 'Нужно ли предварительное разрешение оперативного персонала, чтобы снять напряжение для освобождения пострадавшего от действия электрического тока?', 0, 2, 2, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (98, 1, 'Да, разрешение вышестоящего оперативного персонала обязательно'),
  (98, 2, 'Нет, напряжение снимается немедленно без предварительного разрешения');
INSERT INTO Voprosi (id, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img)
VALUES (99, 14, 8, 'Какими должны быть двери помещений электроустановок, камер, щитов и сборок?', 0, 1, 3, 0, 0, '');
INSERT INTO Otveti (idvopr, idotv, otvet) VALUES
  (99, 1, 'Запертыми, кроме тех, в которых проводятся работы'),
  (99, 2, 'Постоянно открытыми для проветривания'),
  (99, 3, 'Открытыми в течение рабочего дня');

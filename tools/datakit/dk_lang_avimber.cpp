// The simulator's interface texts in French, German, Italian and Spanish,
// row by row with the English file's numbers; the English text is the
// comment above each row. The columns of the data output lines (after the
// first '|') are the short codes and units of the output file and stay as
// they are: each such row adds them to its four names. Korean screens show
// the English texts (the interface fonts hold Latin letters only), so
// Korean has no column here; its menus are translated in dk_lang_menus.cpp.
#include "dk_lang.h"

const std::vector<dk_translation> dk_avimber_texts = {
    // heading|deg
    {0, {"cap|deg", "Kurs|deg", "prua|deg", "rumbo|deg"}},
    // alt|ft
    {1, {"alt|ft", "alt|ft", "alt|ft", "alt|ft"}},
    // speed|kt
    {2, {"vit.|kt", "Fahrt|kt", "vel.|kt", "vel.|kt"}},
    // none|pitch|roll|yaw|throttle|collective|left brake|right brake|prop|mixture|carb heat|thrust vector|wing sweep
    {3, {"aucun|tangage|roulis|lacet|gaz|collectif|frein gauche|frein droit|hélice|mélange|réch. carbu|vect. poussée|flèche aile", "keine|Nicken|Rollen|Gieren|Gashebel|Kollektiv|Bremse links|Bremse rechts|Prop|Gemisch|Vergaserhzg.|Schubvektor|Pfeilung", "nessuno|beccheggio|rollio|imbardata|manetta|collettivo|freno sin.|freno des.|elica|miscela|risc. carb.|vett. spinta|freccia ala", "ninguno|cabeceo|alabeo|guiñada|gases|colectivo|freno izq.|freno der.|hélice|mezcla|calef. carb.|vect. empuje|flecha ala"}},
    // |reverse
    {6, {"|inverser", "|umkehren", "|inverti", "|invertir"}},
    // nothing
    {7, {"rien", "nichts", "niente", "nada"}},
    // engage starters
    {8, {"engager démarreurs", "Anlasser betätigen", "inserire avviatori", "activar arranques"}},
    // engage starter #1
    {9, {"engager démarreur #1", "Anlasser #1 betätigen", "inserire avviatore #1", "activar arranque #1"}},
    // engage starter #2
    {10, {"engager démarreur #2", "Anlasser #2 betätigen", "inserire avviatore #2", "activar arranque #2"}},
    // engage starter #3
    {11, {"engager démarreur #3", "Anlasser #3 betätigen", "inserire avviatore #3", "activar arranque #3"}},
    // engage starter #4
    {12, {"engager démarreur #4", "Anlasser #4 betätigen", "inserire avviatore #4", "activar arranque #4"}},
    // engage starter #5
    {13, {"engager démarreur #5", "Anlasser #5 betätigen", "inserire avviatore #5", "activar arranque #5"}},
    // engage starter #6
    {14, {"engager démarreur #6", "Anlasser #6 betätigen", "inserire avviatore #6", "activar arranque #6"}},
    // engage starter #7
    {15, {"engager démarreur #7", "Anlasser #7 betätigen", "inserire avviatore #7", "activar arranque #7"}},
    // engage starter #8
    {16, {"engager démarreur #8", "Anlasser #8 betätigen", "inserire avviatore #8", "activar arranque #8"}},
    // throttle up
    {17, {"augmenter gaz", "Gas erhöhen", "manetta su", "más gases"}},
    // throttle down
    {18, {"réduire gaz", "Gas verringern", "manetta giù", "menos gases"}},
    // prop up
    {19, {"hélice +", "Propeller +", "elica +", "hélice +"}},
    // prop down
    {20, {"hélice -", "Propeller -", "elica -", "hélice -"}},
    // mixture up
    {21, {"mélange +", "Gemisch +", "miscela +", "mezcla +"}},
    // mixture down
    {22, {"mélange -", "Gemisch -", "miscela -", "mezcla -"}},
    // toggle carb heat
    {23, {"basculer réch. carbu", "Vergaserhzg. ein/aus", "commuta risc. carb.", "alternar calef. carb."}},
    // carb heat on
    {24, {"réch. carbu marche", "Vergaserhzg. ein", "risc. carb. acceso", "calef. carb. on"}},
    // carb heat off
    {25, {"réch. carbu arrêt", "Vergaserhzg. aus", "risc. carb. spento", "calef. carb. off"}},
    // toggle thrust reversers
    {26, {"basculer inverseurs", "Schubumkehr ein/aus", "commuta inversori", "alternar reversores"}},
    // pitch trim up
    {27, {"compens. à cabrer", "Höhentrimm. hoch", "trim a cabrare", "compens. arriba"}},
    // pitch trim down
    {28, {"compens. à piquer", "Höhentrimm. tief", "trim a picchiare", "compens. abajo"}},
    // rotor trim up
    {29, {"trim rotor haut", "Rotortrimm. hoch", "trim rotore su", "trim rotor arriba"}},
    // rotor trim down
    {30, {"trim rotor bas", "Rotortrimm. tief", "trim rotore giù", "trim rotor abajo"}},
    // rudder trim left
    {31, {"compens. dir. gauche", "Seitentrimm. links", "trim timone sinistra", "compens. timón izq."}},
    // rudder trim center
    {32, {"compens. dir. centre", "Seitentrimm. Mitte", "trim timone centro", "compens. timón centro"}},
    // rudder trim right
    {33, {"compens. dir. droite", "Seitentrimm. rechts", "trim timone destra", "compens. timón der."}},
    // aileron trim left
    {34, {"compens. ailer. gauche", "Quertrimm. links", "trim alettoni sinistra", "compens. alerón izq."}},
    // aileron trim center
    {35, {"compens. ailer. centre", "Quertrimm. Mitte", "trim alettoni centro", "compens. alerón centro"}},
    // aileron trim right
    {36, {"compens. ailer. droite", "Quertrimm. rechts", "trim alettoni destra", "compens. alerón der."}},
    // rudder left
    {37, {"direction gauche", "Seitenr. links", "timone sinistra", "timón izquierda"}},
    // rudder right
    {38, {"direction droite", "Seitenr. rechts", "timone destra", "timón derecha"}},
    // look forward / up
    {39, {"regard avant / haut", "Blick nach vorn / oben", "guarda avanti / su", "mirar adelante / arriba"}},
    // look down / down
    {40, {"regard bas / bas", "Blick nach unten / ab", "guarda giù / giù", "mirar abajo / abajo"}},
    // look left / left
    {41, {"regard gauche / gauche", "Blick links / links", "guarda sinistra / sinistra", "mirar izquierda / izquierda"}},
    // look right / right
    {42, {"regard droite / droite", "Blick rechts / rechts", "guarda destra / destra", "mirar derecha / derecha"}},
    // glance left
    {43, {"coup d'œil gauche", "kurz nach links", "occhiata a sinistra", "vistazo izquierda"}},
    // glance right
    {44, {"coup d'œil droite", "kurz nach rechts", "occhiata a destra", "vistazo derecha"}},
    // extra visual view
    {45, {"vue visuelle annexe", "Zusatzsicht", "vista visiva extra", "vista visual extra"}},
    // forward view with HUD
    {46, {"vue avant avec HUD", "Sicht vorn mit HUD", "vista avanti con HUD", "vista frontal con HUD"}},
    // toggle see-thru panel
    {47, {"tableau transparent on/off", "Durchsicht-Panel ein/aus", "commuta pannello trasparente", "alternar panel transparente"}},
    // tower view
    {48, {"vue de la tour", "Turmansicht", "vista dalla torre", "vista desde torre"}},
    // runway view
    {49, {"vue de la piste", "Pistenansicht", "vista pista", "vista de pista"}},
    // chase view
    {50, {"vue poursuite", "Verfolgeransicht", "vista inseguimento", "vista persecución"}},
    // circle view
    {51, {"vue circulaire", "Rundumansicht", "vista circolare", "vista circular"}},
    // circle view with panel
    {52, {"vue circulaire avec tableau", "Rundumansicht mit Panel", "vista circolare con pannello", "vista circular con panel"}},
    // linear spot view
    {53, {"vue fixe linéaire", "lineare Standansicht", "vista fissa lineare", "vista fija lineal"}},
    // flaps up a notch
    {54, {"volets rentrer un cran", "Landeklappen eine Stufe ein", "flap su di una tacca", "flaps arriba un punto"}},
    // flaps down a notch
    {55, {"volets sortir un cran", "Landeklappen eine Stufe aus", "flap giù di una tacca", "flaps abajo un punto"}},
    // vector or sweep aft
    {56, {"vecteur ou flèche arrière", "Vektor oder Pfeilung zurück", "vettore o freccia indietro", "vector o flecha atrás"}},
    // vector or sweep forward
    {57, {"vecteur ou flèche avant", "Vektor oder Pfeilung vor", "vettore o freccia avanti", "vector o flecha adelante"}},
    // toggle landing gear
    {58, {"rentrer/sortir le train", "Fahrwerk ein/aus", "commuta carrello", "alternar tren de aterrizaje"}},
    // landing gear up
    {59, {"rentrer le train", "Fahrwerk einfahren", "carrello su", "tren arriba"}},
    // landing gear down
    {60, {"sortir le train", "Fahrwerk ausfahren", "carrello giù", "tren abajo"}},
    // left brake
    {61, {"frein gauche", "Bremse links", "freno sinistro", "freno izquierdo"}},
    // right brake
    {62, {"frein droit", "Bremse rechts", "freno destro", "freno derecho"}},
    // regular brakes
    {63, {"freins normaux", "normale Bremsen", "freni normali", "frenos normales"}},
    // max brakes
    {64, {"freinage max", "Vollbremsung", "frenata max", "frenado máximo"}},
    // toggle speedbrakes
    {65, {"aérofreins on/off", "Luftbremsen ein/aus", "commuta aerofreni", "alternar aerofrenos"}},
    // speed hold
    {66, {"maintien vitesse", "Fahrt halten", "mantenim. velocità", "mantener velocidad"}},
    // altitude hold
    {67, {"maintien altitude", "Höhe halten", "mantenim. quota", "mantener altitud"}},
    // vertical speed hold
    {68, {"maintien vitesse vert.", "Steigrate halten", "mantenim. vel. verticale", "mantener vel. vertical"}},
    // heading hold
    {69, {"maintien cap", "Kurs halten", "mantenim. prua", "mantener rumbo"}},
    // autopilot off
    {70, {"pilote auto coupé", "Autopilot aus", "autopilota spento", "autopiloto apagado"}},
    // start / stop timer
    {71, {"chrono marche / arrêt", "Stoppuhr Start / Stopp", "cronometro avvio / stop", "cronómetro inicio / parada"}},
    // reset timer
    {72, {"remise à zéro chrono", "Stoppuhr zurücksetzen", "azzera cronometro", "reiniciar cronómetro"}},
    // ECAM page up
    {73, {"ECAM page précédente", "ECAM Seite hoch", "ECAM pagina su", "ECAM página arriba"}},
    // ECAM page down
    {74, {"ECAM page suivante", "ECAM Seite runter", "ECAM pagina giù", "ECAM página abajo"}},
    // toggle FADEC
    {75, {"basculer FADEC", "FADEC ein/aus", "commuta FADEC", "alternar FADEC"}},
    // toggle yaw damper
    {76, {"amortisseur de lacet on/off", "Gierdämpfer ein/aus", "commuta smorzatore imbardata", "alternar amortig. guiñada"}},
    // toggle artificial stability
    {77, {"stabilité artificielle on/off", "künstliche Stabilität ein/aus", "commuta stabilità artificiale", "alternar estab. artificial"}},
    // deploy parachute
    {78, {"déployer parachute", "Fallschirm auslösen", "apri paracadute", "desplegar paracaídas"}},
    // fire JATO
    {79, {"allumer JATO", "JATO zünden", "accendi JATO", "disparar JATO"}},
    // toggle arresting hook
    {80, {"crosse d'appontage on/off", "Fanghaken ein/aus", "commuta gancio d'arresto", "alternar gancho de detención"}},
    // jettison load
    {81, {"larguer charge", "Last abwerfen", "sgancia carico", "lanzar carga"}},
    // toggle fuel dump
    {82, {"vidange carburant on/off", "Treibstoffablass ein/aus", "commuta scarico carburante", "alternar vaciado de combustible"}},
    // toggle smoke
    {83, {"fumigènes on/off", "Rauch ein/aus", "commuta fumo", "alternar humo"}},
    // rotor pre-rotate
    {84, {"prérotation rotor", "Rotor vordrehen", "prerotazione rotore", "prerrotación del rotor"}},
    // release brakes to roll
    {85, {"lâcher freins pour rouler", "Bremsen lösen zum Rollen", "rilascia freni per rullare", "soltar frenos para rodar"}},
    // hold prop 2 setting
    {86, {"maintenir réglage hélice 2", "Propeller 2 Einstellung halten", "mantieni regolazione elica 2", "mantener ajuste hélice 2"}},
    // mean time|min
    {89, {"temps moyen|min", "mittlere Zeit|min", "tempo medio|min", "tiempo medio|min"}},
    // fail in|min
    {90, {"panne dans|min", "Ausfall in|min", "guasto tra|min", "fallo en|min"}},
    // fail at|kias
    {91, {"panne à|kias", "Ausfall bei|kias", "guasto a|kias", "fallo a|kias"}},
    // fail at|m msl
    {92, {"panne à|m msl", "Ausfall bei|m msl", "guasto a|m msl", "fallo a|m msl"}},
    // MTBF|mean time|exact time|at speed|at altitude|on key|INOP
    {93, {"MTBF|temps moyen|temps exact|à vitesse|à altitude|sur touche|INOP", "MTBF|mittl. Zeit|genaue Zeit|bei Fahrt|bei Höhe|auf Taste|INOP", "MTBF|tempo medio|tempo esatto|a velocità|a quota|su tasto|INOP", "MTBF|tiempo medio|tiempo exacto|a velocidad|a altitud|con tecla|INOP"}},
    // |always start Avimber in this screen
    {94, {"|toujours démarrer Avimber sur cet écran", "|Avimber immer mit diesem Fenster starten", "|avvia sempre Avimber in questa schermata", "|iniciar siempre Avimber en esta pantalla"}},
    // |set time from the computer clock
    {95, {"|régler l'heure sur l'ordinateur", "|Zeit von der Computeruhr übernehmen", "|usa l'orologio del computer", "|tomar la hora del reloj del ordenador"}},
    // |use Real-Weather
    {96, {"|utiliser Real-Weather", "|Real-Weather verwenden", "|usa Real-Weather", "|usar Real-Weather"}},
    // scan every|sec
    {97, {"toutes les|sec", "Lesen alle|sec", "leggi ogni|sec", "leer cada|sec"}},
    // limit vis to|nm
    {98, {"limiter visi à|nm", "Sicht begrenzen|nm", "limita visib. a|nm", "limitar visib. a|nm"}},
    // The Real-Weather file 'metar.rwx' was found in the Avimber folder. Turn on Real-Weather to fly in the weather it reports.
    {99, {"Le fichier Real-Weather 'metar.rwx' a été trouvé dans le dossier d'Avimber. Activez Real-Weather pour voler dans la météo qu'il indique.", "Die Real-Weather-Datei 'metar.rwx' wurde im Avimber-Ordner gefunden. Schalten Sie Real-Weather ein, um im gemeldeten Wetter zu fliegen.", "Il file Real-Weather 'metar.rwx' è stato trovato nella cartella di Avimber. Attiva Real-Weather per volare con il meteo che riporta.", "Se encontró el archivo Real-Weather 'metar.rwx' en la carpeta de Avimber. Active Real-Weather para volar con el tiempo que informa."}},
    // No Real-Weather file 'metar.rwx' is in the Avimber folder. Put a current one there to fly in real weather.
    {100, {"Aucun fichier Real-Weather 'metar.rwx' dans le dossier d'Avimber. Placez-y un fichier récent pour voler dans la météo réelle.", "Keine Real-Weather-Datei 'metar.rwx' im Avimber-Ordner. Legen Sie eine aktuelle dort ab, um im echten Wetter zu fliegen.", "Nessun file Real-Weather 'metar.rwx' nella cartella di Avimber. Inseriscine uno aggiornato per volare con il meteo reale.", "No hay archivo Real-Weather 'metar.rwx' en la carpeta de Avimber. Coloque uno actual allí para volar con el tiempo real."}},
    // clear|cirrus|scattered|broken|overcast
    {101, {"clair|cirrus|épars|fragmenté|couvert", "klar|Zirren|aufgelockert|durchbrochen|bedeckt", "sereno|cirri|sparse|frammentate|coperto", "despejado|cirros|dispersas|fragmentadas|cubierto"}},
    // tops|ft msl
    {102, {"sommet|ft msl", "Tops|ft msl", "cima|ft msl", "topes|ft msl"}},
    // base|ft msl
    {103, {"base|ft msl", "Basis|ft msl", "base|ft msl", "base|ft msl"}},
    // base|ft agl
    {104, {"base|ft agl", "Basis|ft agl", "base|ft agl", "base|ft agl"}},
    // sea level temperature
    {105, {"temp. niveau mer", "Temperatur Meereshöhe", "temperatura liv. mare", "temperatura nivel mar"}},
    // sea level temperature
    {106, {"temp. niveau mer", "Temperatur Meereshöhe", "temperatura liv. mare", "temperatura nivel mar"}},
    // sea level pressure
    {107, {"pression niveau mer", "Druck Meereshöhe", "pressione liv. mare", "presión nivel mar"}},
    // sea level pressure
    {108, {"pression niveau mer", "Druck Meereshöhe", "pressione liv. mare", "presión nivel mar"}},
    // |deg F
    {109, {"|deg F", "|deg F", "|deg F", "|deg F"}},
    // |deg C
    {110, {"|deg C", "|deg C", "|deg C", "|deg C"}},
    // |inHg
    {111, {"|inHg", "|inHg", "|inHg", "|inHg"}},
    // |mb
    {112, {"|mb", "|mb", "|mb", "|mb"}},
    // |-show wing and stab reports
    {113, {"|-rapports aile et stabilisateur", "|-Flügel- und Leitwerksberichte", "|-rapporti ala e stabilizzatore", "|-informes de ala y estabilizador"}},
    // |-show prop and rotor reports
    {114, {"|-rapports hélice et rotor", "|-Propeller- und Rotorberichte", "|-rapporti elica e rotore", "|-informes de hélice y rotor"}},
    // |-show body and gear reports
    {115, {"|-rapports fuselage et train", "|-Rumpf- und Fahrwerksberichte", "|-rapporti fusoliera e carrello", "|-informes de fuselaje y tren"}},
    // UDP rate|per sec
    {116, {"débit UDP|par sec", "UDP-Rate|pro sec", "invii UDP|al sec", "tasa UDP|por sec"}},
    // Close this window to fly with these connections.
    {117, {"Fermez cette fenêtre pour voler avec ces connexions.", "Schließen Sie dieses Fenster, um mit diesen Verbindungen zu fliegen.", "Chiudi questa finestra per volare con queste connessioni.", "Cierre esta ventana para volar con estas conexiones."}},
    // extremely low|very low|low|medium|high|very high
    {118, {"extrêmement basse|très basse|basse|moyenne|haute|très haute", "extrem niedrig|sehr niedrig|niedrig|mittel|hoch|sehr hoch", "estremamente bassa|molto bassa|bassa|media|alta|molto alta", "extrem. baja|muy baja|baja|media|alta|muy alta"}},
    // texture resolution
    {119, {"résolution des textures", "Textur-Auflösung", "risoluzione texture", "resolución de texturas"}},
    // |set monitor resolution at startup
    {120, {"|régler la résolution de l'écran au démarrage", "|Bildschirmauflösung beim Start setzen", "|imposta risoluzione monitor all'avvio", "|fijar resolución del monitor al iniciar"}},
    // monitor resolution
    {121, {"résolution de l'écran", "Bildschirm-Auflösung", "risoluzione monitor", "resolución del monitor"}},
    // x
    {122, {"x", "x", "x", "x"}},
    // 16-bit|32-bit
    {123, {"16 bits|32 bits", "16 Bit|32 Bit", "16 bit|32 bit", "16 bits|32 bits"}},
    // |draw other planes
    {124, {"|autres avions", "|andere Flugzeuge", "|mostra altri aerei", "|mostrar otros aviones"}},
    // |draw buildings
    {125, {"|bâtiments", "|Gebäude", "|mostra edifici", "|mostrar edificios"}},
    // |draw autogen buildings
    {126, {"|bâtiments générés", "|erzeugte Gebäude", "|edifici generati", "|edificios generados"}},
    // |draw textured lights
    {127, {"|feux texturés", "|texturierte Lichter", "|mostra luci con texture", "|mostrar luces con textura"}},
    // |draw blackout under high G
    {128, {"|voile noir", "|Blackout", "|blackout", "|ceguera por G"}},
    // |draw taxilines
    {129, {"|lignes de roulage", "|Rollweglinien", "|linee di rullaggio", "|líneas de rodaje"}},
    // |draw forest fires
    {130, {"|feux de forêt", "|Waldbrände", "|mostra incendi boschivi", "|incendios forestales"}},
    // |draw oil rigs and platforms
    {131, {"|plates-formes pétrolières", "|Bohrinseln und Ölplattformen", "|piattaforme petrolifere", "|plataformas petrolíferas"}},
    // |draw carriers and frigates
    {132, {"|porte-avions et frégates", "|Träger und Fregatten", "|portaerei e fregate", "|portaaviones y fragatas"}},
    // |draw roads, railroads, power lines
    {133, {"|routes, voies ferrées, lignes HT", "|Straßen, Bahnen, Stromleitungen", "|mostra strade, ferrovie, linee elettriche", "|mostrar carreteras, vías, tendidos eléctricos"}},
    // |draw cars on the roads
    {134, {"|voitures sur les routes", "|Autos auf den Straßen", "|mostra auto sulle strade", "|coches en carreteras"}},
    // |density 1-5
    {135, {"|densité 1-5", "|Dichte 1-5", "|densità 1-5", "|dens. 1-5"}},
    // |distance 1-20
    {136, {"|distance 1-20", "|Entfernung 1-20", "|distanza 1-20", "|distancia 1-20"}},
    // field of view|deg
    {137, {"champ vis.|deg", "Sichtfeld|deg", "campo vis.|deg", "campo vis.|deg"}},
    // minimum frame rate|per sec
    {138, {"fréquence d'image min.|per sec", "min. Bildrate|pro sec", "frame rate minimo|al sec", "cuadros mínimos|por sec"}},
    // lateral view offset, deg
    {139, {"décalage vue latéral, deg", "seitl. Blickversatz, deg", "offset vista laterale, deg", "desfase vista lateral, deg"}},
    // |shift ratio
    {140, {"|glissement (ratio)", "|Verschiebung (ratio)", "|spostamento (ratio)", "|desplaz. (ratio)"}},
    // vertical view offset, deg
    {141, {"décalage vue vertical, deg", "vert. Blickversatz, deg", "offset vista verticale, deg", "desfase vista vertical, deg"}},
    // |shift ratio
    {142, {"|glissement (ratio)", "|Verschiebung (ratio)", "|spostamento (ratio)", "|desplaz. (ratio)"}},
    // graphics card:
    {143, {"carte graphique :", "Grafikkarte:", "scheda grafica:", "tarjeta gráfica:"}},
    // renderer:
    {144, {"moteur de rendu :", "Renderer:", "renderer:", "renderizador:"}},
    // video memory in use (meg):
    {145, {"mémoire vidéo utilisée (Mo) :", "belegter Videospeicher (MB):", "memoria video in uso (MB):", "memoria de vídeo en uso (MB):"}},
    // vector features used:
    {146, {"vecteurs utilisés :", "Vektorelemente:", "vettori usati:", "vectores usados:"}},
    // runway pieces used:
    {147, {"pièces de piste :", "Pistenteile:", "pezzi di pista:", "piezas de pista:"}},
    // runway lights used:
    {148, {"feux de piste :", "Pistenlichter:", "luci di pista:", "luces de pista:"}},
    // textures loaded:
    {149, {"textures chargées :", "geladene Texturen:", "texture caricate:", "texturas cargadas:"}},
    // |FlyLine collective
    {150, {"|FlyLine collectif", "|FlyLine Kollektivhebel", "|FlyLine collettivo", "|FlyLine colectivo"}},
    // |FlyLine radio stack
    {151, {"|FlyLine pile radio", "|FlyLine Funkstapel", "|FlyLine stack radio", "|FlyLine consola de radio"}},
    // |FlyLine throttle quadrant
    {152, {"|FlyLine quadrant des gaz", "|FlyLine Leistungshebelblock", "|FlyLine quadrante manette", "|FlyLine cuadrante de gases"}},
    // |VRF motion seat
    {153, {"|siège mobile VRF", "|VRF-Bewegungssitz", "|sedile mobile VRF", "|asiento móvil VRF"}},
    // |GoFlight T8 and P8 panels
    {154, {"|panneaux GoFlight T8 et P8", "|GoFlight T8- und P8-Panels", "|pannelli GoFlight T8 e P8", "|paneles GoFlight T8 y P8"}},
    // |RC transmitter joystick
    {155, {"|manche émetteur RC", "|RC-Sender als Joystick", "|joystick trasmettitore RC", "|joystick transmisor RC"}},
    // |eDimensional head tracker
    {156, {"|suivi de tête eDimensional", "|eDimensional-Headtracker", "|head tracker eDimensional", "|seguidor de cabeza eDimensional"}},
    // console functions
    {157, {"fonctions de la console", "Konsolenfunktionen", "funzioni console", "funciones de consola"}},
    // console approach mode
    {158, {"mode approche de la console", "Konsolen-Anflugmodus", "modo avvicinamento console", "modo aproximación consola"}},
    // none|PFC jet|PFC prop|PFC twin|PFC helo|PFC glider|Cirrus I|Cirrus II|Cirrus II IFR|Cirrus II VFR|Cirrus II trainer|joystick only
    {159, {"aucun|PFC jet|PFC hélice|PFC bimoteur|PFC hélico|PFC planeur|Cirrus I|Cirrus II|Cirrus II IFR|Cirrus II VFR|Cirrus II école|joystick seul", "keine|PFC Jet|PFC Prop|PFC Zweimot.|PFC Heli|PFC Segler|Cirrus I|Cirrus II|Cirrus II IFR|Cirrus II VFR|Cirrus II Schul.|nur Joystick", "nessuno|PFC jet|PFC elica|PFC bimotore|PFC elicott.|PFC aliante|Cirrus I|Cirrus II|Cirrus II IFR|Cirrus II VFR|Cirrus II scuola|solo joystick", "ninguno|PFC reactor|PFC hélice|PFC bimotor|PFC helicóp.|PFC planeador|Cirrus I|Cirrus II|Cirrus II IFR|Cirrus II VFR|Cirrus II escuela|solo joystick"}},
    // |PFC rudder pedals
    {160, {"|palonnier PFC", "|PFC-Seitenruderpedale", "|pedaliera PFC", "|pedales PFC"}},
    // |PFC Cirrus II console
    {161, {"|console PFC Cirrus II", "|PFC-Cirrus-II-Konsole", "|console PFC Cirrus II", "|consola PFC Cirrus II"}},
    // |auto-coordinate helicopter anti-torque
    {162, {"|anticouple hélicoptère auto-coordonné", "|Heli-Heckrotor automatisch koordinieren", "|anticoppia elicottero coordinata auto", "|antipar del helicóptero autocoordinado"}},
    // flight model accuracy
    {163, {"précision du modèle de vol", "Genauigkeit des Flugmodells", "precisione modello di volo", "precisión del modelo de vuelo"}},
    // pitch response
    {164, {"réponse en tangage", "Nickempfindlichkeit", "risposta in beccheggio", "respuesta en cabeceo"}},
    // roll response
    {165, {"réponse en roulis", "Rollempfindlichkeit", "risposta in rollio", "respuesta en alabeo"}},
    // yaw response
    {166, {"réponse en lacet", "Gierempfindlichkeit", "risposta in imbardata", "respuesta en guiñada"}},
    // none|COM 1|COM 2|COM 3|COM 4
    {167, {"aucun|COM 1|COM 2|COM 3|COM 4", "keiner|COM 1|COM 2|COM 3|COM 4", "nessuna|COM 1|COM 2|COM 3|COM 4", "ninguno|COM 1|COM 2|COM 3|COM 4"}},
    // serial port
    {168, {"port série", "serieller Port", "porta seriale", "pto. serie"}},
    // |set time from the computer clock
    {169, {"|régler l'heure sur l'ordinateur", "|Zeit von der Computeruhr übernehmen", "|usa l'orologio del computer", "|tomar la hora del reloj del ordenador"}},
    // none|very few|few|many|meteor storm
    {170, {"aucun|très peu|peu|beaucoup|averse", "keine|sehr wenige|wenige|viele|Sturm", "nessuna|pochissime|poche|molte|pioggia", "ninguno|muy pocos|pocos|muchos|lluvia"}},
    // meteorites
    {171, {"météores", "Meteore", "meteore", "meteoros"}},
    // high winds|ft agl
    {172, {"vents altitude|ft agl", "Wind oben|ft agl", "venti alti|ft agl", "vientos altos|ft agl"}},
    // middle winds|ft agl
    {173, {"vents moyens|ft agl", "Wind mittel|ft agl", "venti medi|ft agl", "vientos medios|ft agl"}},
    // low winds|ft agl
    {174, {"vents bas|ft agl", "Wind unten|ft agl", "venti bassi|ft agl", "vientos bajos|ft agl"}},
    // speed|kt
    {175, {"vitesse|kt", "Stärke|kt", "velocità|kt", "velocidad|kt"}},
    // direction|deg mag
    {176, {"direction|deg mag", "Richtung|deg mag", "direzione|deg mag", "dirección|deg mag"}},
    // gusts|kt
    {177, {"rafales|kt", "Böen|kt", "raffiche|kt", "ráfagas|kt"}},
    // shear|deg
    {178, {"cisaill.|deg", "Scherung|deg", "windshear|deg", "cizalla|deg"}},
    // turbulence|0-9
    {179, {"turbulence|0-9", "Turbulenz|0-9", "turbolenza|0-9", "turbulencia|0-9"}},
    // thermal tops|ft agl
    {180, {"plafond therm.|ft agl", "Thermik oben|ft agl", "cima termiche|ft agl", "techo térmicas|ft agl"}},
    // thermal coverage
    {181, {"couverture thermique", "Thermikanteil", "copertura termiche", "cobertura térmica"}},
    // thermal climb rate
    {182, {"montée thermique", "Steigen in Thermik", "salita termica", "ascenso térmico"}},
    // ft/min
    {183, {"ft/min", "ft/min", "ft/min", "ft/min"}},
    // dry|wet|puddly
    {184, {"sèche|mouillée|flaques", "trocken|nass|Pfützen", "asciutta|bagnata|pozzanghere", "seca|mojada|charcos"}},
    // dry|snowy|icy
    {185, {"sèche|neige|verglas", "trocken|verschneit|vereist", "asciutta|neve|ghiaccio", "seca|nevada|helada"}},
    // runway
    {186, {"piste", "Piste", "pista", "pista"}},
    // wave height|ft
    {187, {"hauteur vagues|ft", "Wellenhöhe|ft", "altezza onde|ft", "altura de olas|ft"}},
    // wave direction|deg
    {188, {"direction vagues|deg", "Wellenrichtung|deg", "direzione onde|deg", "dirección de olas|deg"}},
    // cable length|ft
    {189, {"longueur câble|ft", "Seillänge|ft", "lunghezza cavo|ft", "longitud cable|ft"}},
    // mean time between failures|hours
    {190, {"temps moyen entre pannes|heures", "mittlere Zeit zwischen Ausfällen|Stunden", "tempo medio tra i guasti|ore", "tiempo medio entre fallos|horas"}},
    // |sound on
    {191, {"|son activé", "|Ton ein", "|audio attivo", "|con sonido"}},
    // |engine sound as through headsets
    {192, {"|bruit moteur comme dans un casque", "|Triebwerkston wie im Headset", "|suono motore come in cuffia", "|sonido motor como en auriculares"}},
    // |aural warnings
    {193, {"|alarmes sonores", "|Warntöne", "|avvisi acustici", "|avisos sonoros"}},
    // |background radio chatter
    {194, {"|bavardage radio en fond", "|Funkverkehr im Hintergrund", "|chiacchiere radio di sottofondo", "|charla de radio de fondo"}},
    // |speak air traffic control
    {195, {"|prononcer le contrôle aérien", "|Flugverkehrskontrolle sprechen", "|controllo traffico aereo a voce", "|voz del control de tráfico aéreo"}},
    // |show air traffic control text
    {196, {"|afficher le texte du contrôle aérien", "|Text der Flugverkehrskontrolle zeigen", "|testo del controllo traffico aereo", "|texto del control de tráfico aéreo"}},
    // |start with engines running
    {197, {"|démarrer moteurs en marche", "|mit laufenden Triebwerken starten", "|inizia con motori accesi", "|empezar con motores en marcha"}},
    // |autopilot speed syncs to current speed
    {198, {"|vitesse PA calée sur la vitesse actuelle", "|AP-Fahrt folgt der aktuellen Fahrt", "|velocità AP sincronizzata con l'attuale", "|velocidad AP sincronizada con la actual"}},
    // |autopilot heading syncs to current heading
    {199, {"|cap PA calé sur le cap actuel", "|AP-Kurs folgt dem aktuellen Kurs", "|prua AP sincronizzata con l'attuale", "|rumbo AP sincronizado con el actual"}},
    // |autopilot VVI syncs to current VVI
    {200, {"|VVI PA calée sur la VVI actuelle", "|AP-VVI folgt der aktuellen VVI", "|VVI AP sincronizzata con l'attuale", "|VVI AP sincronizada con la actual"}},
    // |autopilot altitude syncs to current altitude
    {201, {"|altitude PA calée sur l'altitude actuelle", "|AP-Höhe folgt der aktuellen Höhe", "|quota AP sincronizzata con l'attuale", "|altitud AP sincronizada con la actual"}},
    // |remove flying surfaces on over-speed
    {202, {"|perte des surfaces en survitesse", "|Flächen bei Übergeschwindigkeit abreißen", "|perdita superfici in sovravelocità", "|pérdida de superficies por sobrevelocidad"}},
    // |remove flying surfaces on over-G
    {203, {"|perte des surfaces en excès de G", "|Flächen bei Überlast abreißen", "|perdita superfici per eccesso di G", "|pérdida de superficies por exceso de G"}},
    // |remove flaps above Vfe
    {204, {"|perte volets au-delà de Vfe", "|Landeklappen über Vfe abreißen", "|perdita flap sopra Vfe", "|pérdida de flaps sobre Vfe"}},
    // |remove gear doors above Vle
    {205, {"|perte trappes de train au-delà de Vle", "|Fahrwerkstüren über Vle abreißen", "|perdita portelli carrello sopra Vle", "|perder compuertas del tren sobre Vle"}},
    // |warn of low frame rate
    {206, {"|alerte fréquence d'image basse", "|vor niedriger Bildrate warnen", "|avvisa se frame rate basso", "|avisar de fps bajos"}},
    // |IFR
    {207, {"|IFR", "|IFR", "|IFR", "|IFR"}},
    // |VFR
    {208, {"|VFR", "|VFR", "|VFR", "|VFR"}},
    // |Mr.
    {209, {"|M.", "|Herr", "|Sig.", "|Sr."}},
    // |Mrs.
    {210, {"|Mme", "|Frau", "|Sig.ra", "|Sra."}},
    // departure
    {211, {"départ", "Abflug", "partenza", "salida"}},
    // cruise altitude|ft
    {212, {"altitude croisière|ft", "Reiseflughöhe|ft", "quota crociera|ft", "altitud crucero|ft"}},
    // destination
    {213, {"destination", "Ziel", "arrivo", "destino"}},
    // color depth
    {214, {"profondeur couleur", "Farbtiefe", "profondità colore", "bits de color"}},
    // local time
    {215, {"heure locale", "Ortszeit", "ora locale", "hora local"}},
    // zulu time
    {216, {"heure zoulou", "Zulu-Zeit", "ora zulu", "hora zulú"}},
    // NOTHING
    {217, {"RIEN", "NICHTS", "NIENTE", "NADA"}},
    // very low IFR
    {218, {"IFR très bas", "sehr niedriges IFR", "IFR molto basso", "IFR muy bajo"}},
    // low IFR
    {219, {"IFR bas", "niedriges IFR", "IFR basso", "IFR bajo"}},
    // IFR
    {220, {"IFR", "IFR", "IFR", "IFR"}},
    // marginal VFR
    {221, {"VFR marginal", "VFR marginal", "VFR marginale", "VFR marginal"}},
    // VFR
    {222, {"VFR", "VFR", "VFR", "VFR"}},
    // good VFR
    {223, {"bon VFR", "gutes VFR", "VFR buono", "VFR bueno"}},
    // clear
    {224, {"dégagé", "klar", "sereno", "despejado"}},
    // extreme
    {225, {"extrême", "extrem", "estremo", "extremo"}},
    // severe
    {226, {"sévère", "schwer", "forte", "severo"}},
    // moderate
    {227, {"modéré", "mäßig", "moderato", "moderado"}},
    // light
    {228, {"faible", "leicht", "leggero", "ligero"}},
    // none
    {229, {"aucun", "keine", "nessuno", "nada"}},
    // very likely
    {230, {"très probable", "sehr wahrscheinlich", "molto probabile", "muy probable"}},
    // likely
    {231, {"probable", "wahrscheinlich", "probabile", "probable"}},
    // possible
    {232, {"possible", "möglich", "possibile", "posible"}},
    // unlikely
    {233, {"peu probable", "unwahrscheinlich", "improbabile", "improbable"}},
    // none
    {234, {"aucun", "keine", "nessuno", "nada"}},
    // improving fast
    {235, {"amélioration rapide", "schnelle Besserung", "miglioramento rapido", "mejora rápida"}},
    // improving
    {236, {"amélioration", "Besserung", "in miglioramento", "mejorando"}},
    // steady
    {237, {"stable", "stetig", "stabile", "estable"}},
    // getting worse
    {238, {"dégradation", "Verschlechterung", "in peggioramento", "empeorando"}},
    // getting worse fast
    {239, {"dégradation rapide", "schnelle Verschlechterung", "peggioramento rapido", "empeora rápido"}},
    // visibility
    {240, {"visibilité", "Sicht", "visibilità", "visibilidad"}},
    // precipitation
    {241, {"précipitations", "Niederschlag", "precipitazioni", "precipitación"}},
    // thunderstorms
    {242, {"orages", "Gewitter", "temporali", "tormentas"}},
    // wind and turbulence
    {243, {"vent et turbulence", "Wind und Turbulenz", "vento e turbolenza", "viento y turbulencia"}},
    // microbursts
    {244, {"microrafales", "Microbursts", "microburst", "microrráfagas"}},
    // rate of change
    {245, {"vitesse d'évolution", "Änderungsrate", "velocità di variazione", "ritmo de cambio"}},
    // Go To This Airport
    {246, {"Aller à cet aéroport", "Zu diesem Flughafen", "Vai a questo aeroporto", "Ir a este aeropuerto"}},
    // Author:
    {247, {"Auteur :", "Autor:", "Autore:", "Autor:"}},
    // Description:
    {248, {"Description :", "Beschreibung:", "Descrizione:", "Descripción:"}},
    // Open Aircraft
    {249, {"Ouvrir un avion", "Flugzeug öffnen", "Apri aereo", "Abrir aeronave"}},
    // Drag the mouse to turn the globe.
    {250, {"Faites glisser la souris pour tourner le globe.", "Ziehen Sie die Maus, um den Globus zu drehen.", "Trascina il mouse per ruotare il globo.", "Arrastre el ratón para girar el globo."}},
    // Click an airport to start there.
    {251, {"Cliquez sur un aéroport pour y démarrer.", "Klicken Sie auf einen Flughafen, um dort zu starten.", "Fai clic su un aeroporto per partire da lì.", "Haga clic en un aeropuerto para empezar allí."}},
    // Click anywhere else to fly over that area.
    {252, {"Cliquez ailleurs pour survoler cette zone.", "Klicken Sie woanders hin, um über dieses Gebiet zu fliegen.", "Fai clic altrove per sorvolare quella zona.", "Haga clic en otro lugar para sobrevolar esa zona."}},
    // Mouse latitude:
    {253, {"Latitude souris :", "Maus-Breite:", "Latitudine mouse:", "Latitud del ratón:"}},
    // Mouse longitude:
    {254, {"Longitude souris :", "Maus-Länge:", "Longitudine mouse:", "Longitud del ratón:"}},
    // Check the boxes to send each item over the internet, save it to 'Data.out', graph it, or show it in the cockpit.
    {255, {"Cochez les cases pour envoyer chaque élément sur internet, l'enregistrer dans 'Data.out', le tracer ou l'afficher dans le cockpit.", "Kreuzen Sie an, ob jeder Wert über das Internet gesendet, in 'Data.out' gespeichert, als Graph oder im Cockpit gezeigt wird.", "Spunta le caselle per inviare ogni voce via internet, salvarla in 'Data.out', tracciarne il grafico o mostrarla in cabina.", "Marque las casillas para enviar cada dato por internet, guardarlo en 'Data.out', graficarlo o mostrarlo en la cabina."}},
    // Enter the IP address of each machine you want to talk to, and check the box for what it does.
    {256, {"Entrez l'adresse IP de chaque machine avec laquelle communiquer et cochez la case de son rôle.", "Geben Sie die IP-Adresse jedes Rechners ein, mit dem Sie sprechen wollen, und kreuzen Sie seine Aufgabe an.", "Inserisci l'indirizzo IP di ogni macchina con cui comunicare e spunta la casella del suo ruolo.", "Introduzca la dirección IP de cada máquina con la que quiera hablar y marque la casilla de su función."}},
    // Every machine uses UDP port 49000.
    {257, {"Chaque machine utilise le port UDP 49000.", "Jeder Rechner nutzt UDP-Port 49000.", "Ogni macchina usa la porta UDP 49000.", "Cada máquina usa el puerto UDP 49000."}},
    // This machine's IP address is:
    {258, {"Adresse IP de cette machine :", "IP-Adresse dieses Rechners:", "Indirizzo IP di questa macchina:", "Dirección IP de esta máquina:"}},
    // No other machine has answered yet.
    {259, {"Aucune autre machine n'a encore répondu.", "Noch hat kein anderer Rechner geantwortet.", "Nessun'altra macchina ha ancora risposto.", "Ninguna otra máquina ha respondido aún."}},
    // We can hear the other machine, but it cannot hear us.
    {260, {"Nous entendons l'autre machine, mais elle ne nous entend pas.", "Wir hören den anderen Rechner, aber er hört uns nicht.", "Sentiamo l'altra macchina, ma questa non ci sente.", "Oímos a la otra máquina, pero esta no nos oye."}},
    // Both machines hear each other.
    {261, {"Les deux machines s'entendent.", "Beide Rechner hören einander.", "Le due macchine si sentono.", "Ambas máquinas se oyen."}},
    // Check the IP address and that Avimber runs on the other machine.
    {262, {"Vérifiez l'adresse IP et qu'Avimber tourne sur l'autre machine.", "Prüfen Sie die IP-Adresse und ob Avimber auf dem anderen Rechner läuft.", "Controlla l'indirizzo IP e che Avimber sia avviato sull'altra macchina.", "Compruebe la dirección IP y que Avimber se ejecute en la otra máquina."}},
    // A firewall may be stopping our packets on the way out.
    {263, {"Un pare-feu bloque peut-être nos paquets en sortie.", "Eine Firewall hält unsere Pakete vielleicht beim Senden auf.", "Un firewall potrebbe bloccare i nostri pacchetti in uscita.", "Un cortafuegos puede estar bloqueando nuestros paquetes de salida."}},
    // The connection is working both ways.
    {264, {"La connexion fonctionne dans les deux sens.", "Die Verbindung arbeitet in beide Richtungen.", "La connessione funziona in entrambi i sensi.", "La conexión funciona en ambos sentidos."}},
    // Flying together!
    {265, {"En vol ensemble !", "Gemeinsam im Flug!", "In volo insieme!", "¡Volando juntos!"}},
    // multiplayer
    {266, {"multijoueur", "Mehrspieler", "multigiocatore", "multijugador"}},
    // external visual, master 1
    {267, {"visuel externe, maître 1", "externe Sicht, Master 1", "visuale esterna, master 1", "visual externa, maestro 1"}},
    // external visual, master 2
    {268, {"visuel externe, maître 2", "externe Sicht, Master 2", "visuale esterna, master 2", "visual externa, maestro 2"}},
    // external visual, master 3
    {269, {"visuel externe, maître 3", "externe Sicht, Master 3", "visuale esterna, master 3", "visual externa, maestro 3"}},
    // external visual, master 4
    {270, {"visuel externe, maître 4", "externe Sicht, Master 4", "visuale esterna, master 4", "visual externa, maestro 4"}},
    // master machine for a cockpit
    {271, {"machine maître d'un cockpit", "Master-Rechner eines Cockpits", "macchina master di un cockpit", "máquina maestra de una cabina"}},
    // extra visual
    {272, {"visuel annexe", "Zusatzsicht", "visuale extra", "visual extra"}},
    // extra cockpit
    {273, {"cockpit annexe", "Zusatzcockpit", "cockpit extra", "cabina extra"}},
    // map monitor
    {274, {"écran de carte", "Kartenmonitor", "monitor mappa", "monitor de mapa"}},
    // instructor's console
    {275, {"console d'instructeur", "Lehrerkonsole", "console istruttore", "consola del instructor"}},
    // pilot's machine
    {276, {"machine du pilote", "Rechner des Piloten", "macchina del pilota", "máquina del piloto"}},
    // motion platform
    {277, {"plate-forme mobile", "Bewegungsplattform", "piattaforma mobile", "plataforma de movimiento"}},
    // data output
    {278, {"sortie de données", "Datenausgabe", "uscita dati", "salida de datos"}},
    // Your frame rate is good enough for the null zones to work well.
    {279, {"Votre fréquence d'image suffit pour que les zones neutres fonctionnent bien.", "Ihre Bildrate reicht aus, damit die Nullzonen gut arbeiten.", "Il tuo frame rate è sufficiente perché le zone morte funzionino bene.", "Su velocidad de cuadros basta para que las zonas muertas funcionen bien."}},
    // Your frame rate is low! The controls will feel sluggish until you lower the visibility or the texture resolution.
    {280, {"Votre fréquence d'image est basse ! Les commandes sembleront molles tant que vous ne baissez pas la visibilité ou la résolution des textures.", "Ihre Bildrate ist niedrig! Die Steuerung wirkt träge, bis Sie die Sicht oder die Texturauflösung verringern.", "Il tuo frame rate è basso! I comandi sembreranno lenti finché non riduci la visibilità o la risoluzione delle texture.", "¡Su velocidad de cuadros es baja! Los mandos responderán lentos hasta que reduzca la visibilidad o la resolución de texturas."}},
    // wave length
    {281, {"longueur", "Länge", "lunghezza", "longitud"}},
    // wave speed
    {282, {"vitesse", "Geschw.", "velocità", "velocidad"}},
    // Repair All Failures
    {283, {"Réparer toutes les pannes", "Alle Ausfälle beheben", "Ripara tutti i guasti", "Reparar todos los fallos"}},
    // Speech synthesis is available: Avimber can speak the air traffic controllers.
    {284, {"La synthèse vocale est disponible : Avimber peut dire les messages des contrôleurs aériens.", "Sprachausgabe ist verfügbar: Avimber kann die Fluglotsen sprechen lassen.", "La sintesi vocale è disponibile: Avimber può dare voce ai controllori di volo.", "La síntesis de voz está disponible: Avimber puede hablar por los controladores aéreos."}},
    // No speech synthesis was found on this computer.
    {285, {"Aucune synthèse vocale n'a été trouvée sur cet ordinateur.", "Auf diesem Computer wurde keine Sprachausgabe gefunden.", "Nessuna sintesi vocale trovata su questo computer.", "No se encontró síntesis de voz en este ordenador."}},
    // Air traffic control will be shown as text only.
    {286, {"Le contrôle aérien ne sera affiché qu'en texte.", "Die Flugverkehrskontrolle wird nur als Text gezeigt.", "Il controllo del traffico aereo sarà mostrato solo come testo.", "El control de tráfico aéreo se mostrará solo como texto."}},
    // Install a speech synthesizer and start Avimber again to hear the controllers talk.
    {287, {"Installez un synthétiseur vocal et relancez Avimber pour entendre parler les contrôleurs.", "Installieren Sie eine Sprachausgabe und starten Sie Avimber neu, um die Lotsen zu hören.", "Installa un sintetizzatore vocale e riavvia Avimber per sentire parlare i controllori.", "Instale un sintetizador de voz y reinicie Avimber para oír hablar a los controladores."}},
    // Drag the mouse to turn the view; the path shows the last 15 minutes of flight.
    {288, {"Faites glisser la souris pour tourner la vue ; la trajectoire montre les 15 dernières minutes de vol.", "Ziehen Sie die Maus, um die Ansicht zu drehen; der Pfad zeigt die letzten 15 Flugminuten.", "Trascina il mouse per ruotare la vista; il percorso mostra gli ultimi 15 minuti di volo.", "Arrastre el ratón para girar la vista; la trayectoria muestra los últimos 15 minutos de vuelo."}},
    // Open Logbook
    {289, {"Ouvrir un carnet", "Flugbuch öffnen", "Apri libretto", "Abrir libro de vuelo"}},
    // New Logbook
    {290, {"Nouveau carnet", "Neues Flugbuch", "Nuovo libretto", "Nuevo libro de vuelo"}},
    // date     tail     aircraft         from  to    ldgs  total  night  inst  x-cty
    {291, {"date     immat.   avion            de    à     atts  total  nuit   inst  nav.", "Datum    Kennz.   Flugzeug         von   nach  Ldgn  gesamt Nacht  Inst  Überl", "data     marche   aereo            da    a     atter totale notte  strum navig", "fecha    matríc.  aeronave         de    a     atrz  total  noche  inst  trav."}},
    // vacuum system
    {292, {"circuit de dépression", "Unterdrucksystem", "impianto a depressione", "sistema de vacío"}},
    // pitot tube
    {293, {"tube de Pitot", "Pitotrohr", "tubo di Pitot", "tubo pitot"}},
    // attitude indicator
    {294, {"horizon artificiel", "künstlicher Horizont", "orizzonte artificiale", "horizonte artificial"}},
    // altimeter
    {295, {"altimètre", "Höhenmesser", "altimetro", "altímetro"}},
    // airspeed indicator
    {296, {"anémomètre", "Fahrtmesser", "anemometro", "anemómetro"}},
    // directional gyro
    {297, {"conservateur de cap", "Kurskreisel", "girodirezionale", "giróscopo direccional"}},
    // static port / VVI
    {298, {"prise statique / VVI", "statischer Druck / VVI", "presa statica / VVI", "toma estática / VVI"}},
    // electronic flight displays
    {299, {"écrans de vol électroniques", "elektronische Fluganzeigen", "display di volo elettronici", "pantallas de vuelo electrónicas"}},
    // moving map displays
    {300, {"écrans de carte mobile", "Moving-Map-Anzeigen", "display mappa mobile", "pantallas de mapa móvil"}},
    // turn coordinator
    {301, {"indicateur de virage", "Wendezeiger", "coordinatore di virata", "coordinador de giro"}},
    // magnetic compass
    {302, {"compas magnétique", "Magnetkompass", "bussola magnetica", "brújula magnética"}},
    // NAV 1 radio
    {303, {"radio NAV 1", "NAV-1-Empfänger", "radio NAV 1", "radio NAV 1"}},
    // NAV 2 radio
    {304, {"radio NAV 2", "NAV-2-Empfänger", "radio NAV 2", "radio NAV 2"}},
    // COM 1 radio
    {305, {"radio COM 1", "COM-1-Funkgerät", "radio COM 1", "radio COM 1"}},
    // COM 2 radio
    {306, {"radio COM 2", "COM-2-Funkgerät", "radio COM 2", "radio COM 2"}},
    // ADF radios
    {307, {"radios ADF", "ADF-Empfänger", "radio ADF", "radios ADF"}},
    // DME
    {308, {"DME", "DME", "DME", "DME"}},
    // transponder
    {309, {"transpondeur", "Transponder", "transponder", "transpondedor"}},
    // left flap motor
    {310, {"moteur volet gauche", "Klappenmotor links", "motore flap sinistro", "motor flap izquierdo"}},
    // right flap motor
    {311, {"moteur volet droit", "Klappenmotor rechts", "motore flap destro", "motor flap derecho"}},
    // left flap
    {312, {"volet gauche", "Landeklappe links", "flap sinistro", "flap izquierdo"}},
    // right flap
    {313, {"volet droit", "Landeklappe rechts", "flap destro", "flap derecho"}},
    // gear retraction
    {314, {"rentrée du train", "Fahrwerkseinzug", "retrazione carrello", "retracción del tren"}},
    // wheel brakes
    {315, {"freins de roues", "Radbremsen", "freni delle ruote", "frenos de ruedas"}},
    // nosewheel steering
    {316, {"orientation roue avant", "Bugradsteuerung", "sterzo ruotino anteriore", "dirección rueda de morro"}},
    // autopilot servos
    {317, {"servos du pilote auto", "Autopilot-Servos", "servi autopilota", "servos del piloto automático"}},
    // trim motors
    {318, {"moteurs de compensateur", "Trimmmotoren", "motori trim", "motores de compensador"}},
    // stall warning
    {319, {"avertisseur de décrochage", "Überziehwarnung", "avvisatore di stallo", "aviso de pérdida"}},
    // gear warning horn
    {320, {"alarme de train", "Fahrwerkswarnhorn", "avvisatore carrello", "bocina del tren"}},
    // tire, gear #1
    {321, {"pneu, train #1", "Reifen, Fahrwerk #1", "pneumatico, carrello #1", "neumático, tren #1"}},
    // tire, gear #2
    {322, {"pneu, train #2", "Reifen, Fahrwerk #2", "pneumatico, carrello #2", "neumático, tren #2"}},
    // tire, gear #3
    {323, {"pneu, train #3", "Reifen, Fahrwerk #3", "pneumatico, carrello #3", "neumático, tren #3"}},
    // tire, gear #4
    {324, {"pneu, train #4", "Reifen, Fahrwerk #4", "pneumatico, carrello #4", "neumático, tren #4"}},
    // tire, gear #5
    {325, {"pneu, train #5", "Reifen, Fahrwerk #5", "pneumatico, carrello #5", "neumático, tren #5"}},
    // airframe anti-ice
    {326, {"antigivrage cellule", "Zellenenteisung", "antighiaccio cellula", "antihielo del fuselaje"}},
    // pitot heat
    {327, {"réchauffage Pitot", "Pitotheizung", "riscaldamento Pitot", "calefacción pitot"}},
    // electrical system
    {328, {"circuit électrique", "elektrisches System", "impianto elettrico", "sistema eléctrico"}},
    // hydraulic system
    {329, {"circuit hydraulique", "Hydrauliksystem", "impianto idraulico", "sistema hidráulico"}},
    // fuel quantity gauges
    {330, {"jauges de carburant", "Kraftstoffvorratsanzeigen", "indicatori quantità carburante", "indicadores de combustible"}},
    // cabin pressurization
    {331, {"pressurisation cabine", "Kabinendruck", "pressurizzazione cabina", "presurización de cabina"}},
    // annunciators
    {332, {"voyants d'alarme", "Warnleuchten", "avvisatori", "anunciadores"}},
    // tail-rotor drive
    {333, {"transmission rotor anticouple", "Heckrotorantrieb", "trasmissione rotore di coda", "transmisión del rotor de cola"}},
    // engine
    {334, {"moteur", "Triebwerk", "motore", "motor"}},
    // prop or nacelle
    {335, {"hélice ou nacelle", "Propeller oder Gondel", "elica o gondola", "hélice o góndola"}},
    // oil pump
    {336, {"pompe à huile", "Ölpumpe", "pompa olio", "bomba de aceite"}},
    // fuel pump
    {337, {"pompe carburant", "Kraftstoffpumpe", "pompa carburante", "bomba de combustible"}},
    // ignition
    {338, {"allumage", "Zündung", "accensione", "encendido"}},
    // center of gravity
    {339, {"centre de gravité", "Schwerpunkt", "baricentro", "centro de gravedad"}},
    // empty weight
    {340, {"masse à vide", "Leermasse", "peso a vuoto", "peso vacío"}},
    // payload
    {341, {"charge utile", "Nutzlast", "carico utile", "carga útil"}},
    // fuel
    {342, {"carburant", "Kraftstoff", "carburante", "combustible"}},
    // JATO fuel
    {343, {"carburant JATO", "JATO-Treibstoff", "carburante JATO", "combustible JATO"}},
    // jettisonable load
    {344, {"charge largable", "abwerfbare Last", "carico sganciabile", "carga lanzable"}},
    // total weight
    {345, {"masse totale", "Gesamtmasse", "peso totale", "peso total"}},
    // maximum weight
    {346, {"masse maximale", "Höchstmasse", "peso massimo", "peso máximo"}},
    // in
    {347, {"in", "in", "in", "in"}},
    // lb
    {348, {"lb", "lb", "lb", "lb"}},
    // -lb             hrs
    {349, {"-lb             h", "-lb             Std", "-lb             ore", "-lb             h"}},
    // Airport and Runway
    {350, {"Aéroport et piste", "Flughafen und Piste", "Aeroporto e pista", "Aeropuerto y pista"}},
    // Data Input and Output
    {351, {"Entrée et sortie de données", "Datenein- und -ausgabe", "Ingresso e uscita dati", "Entrada y salida de datos"}},
    // Internet Options
    {352, {"Options internet", "Interneteinstellungen", "Opzioni internet", "Opciones de internet"}},
    // Rendering Options
    {353, {"Options de rendu", "Darstellungsoptionen", "Opzioni di rendering", "Opciones de renderizado"}},
    // Joystick and Equipment
    {354, {"Manche et équipement", "Joystick und Ausrüstung", "Joystick e dispositivi", "Joystick y equipo"}},
    // Cockpit Hardware
    {355, {"Matériel de cockpit", "Cockpit-Hardware", "Hardware cockpit", "Hardware de cabina"}},
    // Null Zones and Sensitivity
    {356, {"Zones neutres et sensibilité", "Nullzonen und Empfindlichkeit", "Zone morte e sensibilità", "Zonas muertas y sensibilidad"}},
    // Date and Time
    {357, {"Date et heure", "Datum und Uhrzeit", "Data e ora", "Fecha y hora"}},
    // Meteorites
    {358, {"Météorites", "Meteoriten", "Meteoriti", "Meteoritos"}},
    // Weather
    {359, {"Météo", "Wetter", "Meteo", "Tiempo"}},
    // Water and Waves
    {360, {"Eau et vagues", "Wasser und Wellen", "Acqua e onde", "Agua y olas"}},
    // Weight and Fuel
    {361, {"Masse et carburant", "Masse und Kraftstoff", "Peso e carburante", "Peso y combustible"}},
    // Overall Reliability
    {362, {"Fiabilité générale", "Allgemeine Zuverlässigkeit", "Affidabilità generale", "Fiabilidad general"}},
    // Fail Instruments
    {363, {"Pannes instruments", "Instrumentenausfälle", "Guasti strumenti", "Fallos de instrumentos"}},
    // Fail Equipment
    {364, {"Pannes équipements", "Ausrüstungsausfälle", "Guasti dispositivi", "Fallos de equipos"}},
    // Fail Engines
    {365, {"Pannes moteurs", "Triebwerksausfälle", "Guasti motori", "Fallos de motores"}},
    // Sound
    {366, {"Son", "Ton", "Audio", "Sonido"}},
    // Options and Warnings
    {367, {"Options et alertes", "Optionen und Warnungen", "Opzioni e avvisi", "Opciones y avisos"}},
    // Quick Flight Setup
    {368, {"Préparation rapide du vol", "Schnelle Flugvorbereitung", "Preparazione rapida del volo", "Preparación rápida del vuelo"}},
    // Data Output Graph
    {369, {"Graphique des données", "Datenausgabe-Graph", "Grafico uscita dati", "Gráfico de salida de datos"}},
    // Flight Path in 3-D
    {370, {"Trajectoire en 3D", "Flugweg in 3D", "Traiettoria in 3D", "Trayectoria en 3D"}},
    // Logbook
    {371, {"Carnet de vol", "Flugbuch", "Libretto di volo", "Libro de vuelo"}},
    // Flight Plan
    {372, {"Plan de vol", "Flugplan", "Piano di volo", "Plan de vuelo"}},
    // Credits
    {373, {"Crédits", "Mitwirkende", "Riconoscimenti", "Créditos"}},
    // Select Region on Earth
    {374, {"Choisir une région sur Terre", "Region auf der Erde wählen", "Seleziona regione sulla Terra", "Elegir región en la Tierra"}},
    // Select Region on Mars
    {375, {"Choisir une région sur Mars", "Region auf dem Mars wählen", "Seleziona regione su Marte", "Elegir región en Marte"}},
    // Map
    {376, {"Carte", "Karte", "Mappa", "Mapa"}},
    // rotor gearbox
    {377, {"boîte de transm. rotor", "Rotorgetriebe", "riduttore rotore", "caja de transm. rotor"}},
    // writing 'Data.out'
    {378, {"écriture 'Data.out'", "schreibe 'Data.out'", "scrittura 'Data.out'", "grabando 'Data.out'"}},
    // airframe ice!
    {379, {"givrage cellule !", "Zellenvereisung!", "ghiaccio sulla cellula!", "¡hielo en el fuselaje!"}},
    // over-G: structure damaged!
    {380, {"excès de G : structure endommagée !", "Überlast: Struktur beschädigt!", "eccesso di G: struttura danneggiata!", "¡exceso de G: estructura dañada!"}},
    // over-speed: structure damaged!
    {381, {"survitesse : structure endommagée !", "Übergeschwindigkeit: Struktur beschädigt!", "sovravelocità: struttura danneggiata!", "¡sobrevelocidad: estructura dañada!"}},
    // flaps over-speed: flaps damaged!
    {382, {"survitesse volets : volets endommagés !", "Klappen zu schnell: Klappen beschädigt!", "sovravelocità flap: flap danneggiati!", "¡sobrevelocidad de flaps: flaps dañados!"}},
    // gear over-speed: gear doors damaged!
    {383, {"survitesse train : trappes endommagées !", "Fahrwerk zu schnell: Türen beschädigt!", "sovravelocità carrello: portelli danneggiati!", "¡sobrevelocidad del tren: compuertas dañadas!"}},
    // carburetor ice!
    {384, {"givrage carburateur !", "Vergaservereisung!", "ghiaccio nel carburatore!", "¡hielo en el carburador!"}},
    // blown tire!
    {385, {"pneu éclaté !", "Reifen geplatzt!", "pneumatico scoppiato!", "¡neumático reventado!"}},
    // throttles full
    {386, {"gaz à fond", "Vollgas", "manette al massimo", "gases a fondo"}},
    // mixtures cut off
    {387, {"mélanges coupés", "Gemisch abgestellt", "miscele chiuse", "mezclas cortadas"}},
    // ATC menu (Return key)
    {388, {"menu ATC (touche Entrée)", "ATC-Menü (Eingabetaste)", "menu ATC (tasto Invio)", "menú ATC (tecla Intro)"}},
    // space key
    {389, {"touche espace", "Leertaste", "barra spaziatrice", "barra espaciadora"}},
    // pause
    {390, {"pause", "Pause", "pausa", "pausa"}},
    // reaction jet pitch up
    {391, {"jet de réaction cabrer", "Steuerdüse Nase hoch", "getto di reazione cabra", "chorro de reacción morro arriba"}},
    // reaction jet pitch down
    {392, {"jet de réaction piquer", "Steuerdüse Nase runter", "getto di reazione picchia", "chorro de reacción morro abajo"}},
    // reaction jet roll right
    {393, {"jet de réaction roulis droite", "Steuerdüse rollen rechts", "getto di reazione rollio destra", "chorro de reacción alabeo derecha"}},
    // reaction jet roll left
    {394, {"jet de réaction roulis gauche", "Steuerdüse rollen links", "getto di reazione rollio sinistra", "chorro de reacción alabeo izquierda"}},
    // reaction jet yaw right
    {395, {"jet de réaction lacet droite", "Steuerdüse gieren rechts", "getto di reazione imbardata destra", "chorro de reacción guiñada derecha"}},
    // reaction jet yaw left
    {396, {"jet de réaction lacet gauche", "Steuerdüse gieren links", "getto di reazione imbardata sinistra", "chorro de reacción guiñada izquierda"}},
    // Fail Airframe
    {397, {"Pannes cellule", "Zellenausfälle", "Guasti cellula", "Fallos de fuselaje"}},
    // Weapons
    {398, {"Armes", "Waffen", "Armi", "Armas"}},
    // graphics
    {400, {"graphismes", "Grafik", "grafica", "gráficos"}},
    // scenery
    {401, {"décor", "Szenerie", "scenario", "escenario"}},
    // view
    {402, {"vue", "Ansicht", "vista", "vista"}},
    // joystick inputs
    {403, {"entrées du manche", "Joystick-Eingaben", "ingressi joystick", "entradas del joystick"}},
    // time
    {404, {"heure", "Uhrzeit", "ora", "hora"}},
    // date
    {405, {"date", "Datum", "data", "fecha"}},
    // regional weather
    {406, {"météo régionale", "regionales Wetter", "meteo regionale", "tiempo regional"}},
    // New Weather Pattern
    {407, {"Nouvelle situation météo", "Neue Wetterlage", "Nuova situazione meteo", "Nueva situación meteorológica"}},
    // Random Weather
    {408, {"Météo aléatoire", "Zufallswetter", "Meteo casuale", "Tiempo aleatorio"}},
    // times (the columns as in English)
#define COLUMNS "|frame /sec  rtrat ratio                                                                         "
    {409, {"temps" COLUMNS, "Zeiten" COLUMNS, "tempi" COLUMNS, "tiempos" COLUMNS}},
#undef COLUMNS
    // clocks (the columns as in English)
#define COLUMNS "|  run  sec  timer  sec  local hours  zulu hours                                                 "
    {410, {"horloges" COLUMNS, "Uhren" COLUMNS, "orologi" COLUMNS, "relojes" COLUMNS}},
#undef COLUMNS
    // speeds (the columns as in English)
#define COLUMNS "|  tas   kt    ias   kt    tas  mph    ias  mph    vvi  fpm                                      "
    {411, {"vitesses" COLUMNS, "Geschwindigkeiten" COLUMNS, "velocità" COLUMNS, "velocidades" COLUMNS}},
#undef COLUMNS
    // Mach, G (the columns as in English)
#define COLUMNS "| Mach ratio norml   G   axial   G    side   G                                                   "
    {412, {"Mach, G" COLUMNS, "Mach, G" COLUMNS, "Mach, G" COLUMNS, "Mach, G" COLUMNS}},
#undef COLUMNS
    // AoA, sideslip, path (the columns as in English)
#define COLUMNS "|alpha  deg   beta  deg  hpath  deg  vpath  deg                                                  "
    {413, {"incidence, dérap., traj." COLUMNS, "Alpha, Beta, Bahnwinkel" COLUMNS, "alfa, derapata, traiett." COLUMNS, "alfa, derrape, trayect." COLUMNS}},
#undef COLUMNS
    // sea-level weather (the columns as in English)
#define COLUMNS "|SLprs inHg  SLtmp degC  wndsp   kt  wnddr  deg                                                  "
    {414, {"météo niveau de la mer" COLUMNS, "Wetter auf Meereshöhe" COLUMNS, "meteo livello del mare" COLUMNS, "tiempo a nivel del mar" COLUMNS}},
#undef COLUMNS
    // atmosphere (the columns as in English)
#define COLUMNS "|AMprs inHg  AMtmp degC  LEtmp degC   grav ft/s2  dens ratio     Q  psf  sound   kt              "
    {415, {"atmosphère" COLUMNS, "Atmosphäre" COLUMNS, "atmosfera" COLUMNS, "atmósfera" COLUMNS}},
#undef COLUMNS
    // baro setting, engine air (the columns as in English)
#define COLUMNS "| baro inHg  edens ratio   vac ratio                                                             "
    {416, {"calage baro, air moteur" COLUMNS, "QNH, Triebwerksluft" COLUMNS, "baro, aria motore" COLUMNS, "baro, aire del motor" COLUMNS}},
#undef COLUMNS
    // joystick yoke input (the columns as in English)
#define COLUMNS "| elev yoke1 ailrn yoke1 ruddr yoke1 sweep rqst   vect rqst                                      "
    {417, {"entrées manche/volant" COLUMNS, "Joystick-Eingabe" COLUMNS, "ingressi joystick" COLUMNS, "entradas joystick" COLUMNS}},
#undef COLUMNS
    // artificial stability (the columns as in English)
#define COLUMNS "| elev stab  ailrn stab  ruddr stab                                                              "
    {418, {"stabilité artificielle" COLUMNS, "künstliche Stabilität" COLUMNS, "stabilità artificiale" COLUMNS, "estabilidad artificial" COLUMNS}},
#undef COLUMNS
    // flight controls (the columns as in English)
#define COLUMNS "| elev cntrl ailrn cntrl ruddr cntrl nwhel steer                                                 "
    {419, {"commandes de vol" COLUMNS, "Flugsteuerung" COLUMNS, "comandi di volo" COLUMNS, "mandos de vuelo" COLUMNS}},
#undef COLUMNS
    // sweep and thrust vector (the columns as in English)
#define COLUMNS "|sweep ratio sweep 1 deg sweep 2 deg sweep 3 deg sweep h deg  vect  deg                          "
    {420, {"flèche, vecteur poussée" COLUMNS, "Pfeilung und Schubvektor" COLUMNS, "freccia, vettore spinta" COLUMNS, "flecha, vector empuje" COLUMNS}},
#undef COLUMNS
    // trim, flap, slat, spdbrk (the columns as in English)
#define COLUMNS "| elev trim  ailrn trim  ruddr trim  rotor trim   flap handl  flap posn   slat ratio sbrak ratio "
    {421, {"trim, volets, becs, AF" COLUMNS, "Trimm, Klappen, Vorfl." COLUMNS, "trim, flap, slat, aerof." COLUMNS, "trim, flap, slat, aerof." COLUMNS}},
#undef COLUMNS
    // gear, brakes (the columns as in English)
#define COLUMNS "| gear 0/1   wbrak part  lbrak add   rbrak add                                                   "
    {422, {"train, freins" COLUMNS, "Fahrwerk, Bremsen" COLUMNS, "carrello, freni" COLUMNS, "tren, frenos" COLUMNS}},
#undef COLUMNS
    // moments (the columns as in English)
#define COLUMNS "|    M ftlb      L ftlb      N ftlb                                                              "
    {423, {"moments" COLUMNS, "Momente" COLUMNS, "momenti" COLUMNS, "momentos" COLUMNS}},
#undef COLUMNS
    // angular accelerations (the columns as in English)
#define COLUMNS "| Qdot dg/s2  Pdot dg/s2  Rdot dg/s2                                                             "
    {424, {"accélérations angulaires" COLUMNS, "Winkelbeschleunigungen" COLUMNS, "accelerazioni angolari" COLUMNS, "aceleraciones angulares" COLUMNS}},
#undef COLUMNS
    // angular velocities (the columns as in English)
#define COLUMNS "|    Q deg/s     P deg/s     R deg/s                                                             "
    {425, {"vitesses angulaires" COLUMNS, "Winkelgeschwindigkeiten" COLUMNS, "velocità angolari" COLUMNS, "velocidades angulares" COLUMNS}},
#undef COLUMNS
    // pitch, roll, headings (the columns as in English)
#define COLUMNS "|pitch  deg   roll  deg  hding true  hding  mag    mag comp    hdg  bug                          "
    {426, {"tangage, roulis, caps" COLUMNS, "Nick-, Rollwinkel, Kurse" COLUMNS, "beccheggio, rollio, prue" COLUMNS, "cabeceo, alabeo, rumbos" COLUMNS}},
#undef COLUMNS
    // lat, lon, altitude (the columns as in English)
#define COLUMNS "|  lat  deg    lon  deg    alt ftmsl   alt ftagl               alt  ind    lat south   lon  west "
    {427, {"lat., long., altitude" COLUMNS, "Breite, Länge, Höhe" COLUMNS, "lat., long., quota" COLUMNS, "lat., long., altitud" COLUMNS}},
#undef COLUMNS
    // location, vel., distance (the columns as in English)
#define COLUMNS "|    x   m       y   m       z   m                                        dist   ft   dist   nm  "
    {428, {"position, vitesse, dist." COLUMNS, "Position, Geschw., Weg" COLUMNS, "posiz., velocità, dist." COLUMNS, "posición, veloc., dist." COLUMNS}},
#undef COLUMNS
    // all planes: x (the columns as in English)
#define COLUMNS "|   x1   m      x2   m      x3   m      x4   m      x5   m      x6   m      x7   m      x8   m   "
    {429, {"tous les avions : x" COLUMNS, "alle Flugzeuge: x" COLUMNS, "tutti gli aerei: x" COLUMNS, "todos los aviones: x" COLUMNS}},
#undef COLUMNS
    // all planes: y (the columns as in English)
#define COLUMNS "|   y1   m      y2   m      y3   m      y4   m      y5   m      y6   m      y7   m      y8   m   "
    {430, {"tous les avions : y" COLUMNS, "alle Flugzeuge: y" COLUMNS, "tutti gli aerei: y" COLUMNS, "todos los aviones: y" COLUMNS}},
#undef COLUMNS
    // all planes: z (the columns as in English)
#define COLUMNS "|   z1   m      z2   m      z3   m      z4   m      z5   m      z6   m      z7   m      z8   m   "
    {431, {"tous les avions : z" COLUMNS, "alle Flugzeuge: z" COLUMNS, "tutti gli aerei: z" COLUMNS, "todos los aviones: z" COLUMNS}},
#undef COLUMNS
    // throttle command (the columns as in English)
#define COLUMNS "|thro1  part thro2  part thro3  part thro4  part thro5  part thro6  part thro7  part thro8  part "
    {432, {"commande des gaz" COLUMNS, "Leistungshebel" COLUMNS, "comando manetta" COLUMNS, "mando de gases" COLUMNS}},
#undef COLUMNS
    // thrust reverser (the columns as in English)
#define COLUMNS "| rev1 ratio  rev2 ratio  rev3 ratio  rev4 ratio  rev5 ratio  rev6 ratio  rev7 ratio  rev8 ratio "
    {433, {"inverseur de poussée" COLUMNS, "Schubumkehr" COLUMNS, "invertitore di spinta" COLUMNS, "reversor de empuje" COLUMNS}},
#undef COLUMNS
    // prop setting (the columns as in English)
#define COLUMNS "|prop1  rpm  prop2  rpm  prop3  rpm  prop4  rpm  prop5  rpm  prop6  rpm  prop7  rpm  prop8  rpm  "
    {434, {"réglage hélice" COLUMNS, "Propellereinstellung" COLUMNS, "regolazione elica" COLUMNS, "ajuste de hélice" COLUMNS}},
#undef COLUMNS
    // mixture setting (the columns as in English)
#define COLUMNS "|mixt1 ratio mixt2 ratio mixt3 ratio mixt4 ratio mixt5 ratio mixt6 ratio mixt7 ratio mixt8 ratio "
    {435, {"réglage mélange" COLUMNS, "Gemischeinstellung" COLUMNS, "regolazione miscela" COLUMNS, "ajuste de mezcla" COLUMNS}},
#undef COLUMNS
    // carb-heat setting (the columns as in English)
#define COLUMNS "|heat1 ratio heat2 ratio heat3 ratio heat4 ratio heat5 ratio heat6 ratio heat7 ratio heat8 ratio "
    {436, {"réglage réch. carbu" COLUMNS, "Vergaservorwärmung" COLUMNS, "regolazione risc. carb." COLUMNS, "ajuste calef. carb." COLUMNS}},
#undef COLUMNS
    // magneto setting (the columns as in English)
#define COLUMNS "|magn1  0-3  magn2  0-3  magn3  0-3  magn4  0-3  magn5  0-3  magn6  0-3  magn7  0-3  magn8  0-3  "
    {437, {"réglage magnétos" COLUMNS, "Magnetschalter" COLUMNS, "regolazione magneti" COLUMNS, "ajuste de magnetos" COLUMNS}},
#undef COLUMNS
    // cowl-flap setting (the columns as in English)
#define COLUMNS "|cowl1 ratio cowl2 ratio cowl3 ratio cowl4 ratio cowl5 ratio cowl6 ratio cowl7 ratio cowl8 ratio "
    {438, {"réglage volets de capot" COLUMNS, "Kühlklappenstellung" COLUMNS, "alette cofano" COLUMNS, "ajuste de aletas de capó" COLUMNS}},
#undef COLUMNS
    // power (the columns as in English)
#define COLUMNS "|powr1   hp  powr2   hp  powr3   hp  powr4   hp  powr5   hp  powr6   hp  powr7   hp  powr8   hp  "
    {439, {"puissance" COLUMNS, "Leistung" COLUMNS, "potenza" COLUMNS, "potencia" COLUMNS}},
#undef COLUMNS
    // thrust (the columns as in English)
#define COLUMNS "|thst1   lb  thst2   lb  thst3   lb  thst4   lb  thst5   lb  thst6   lb  thst7   lb  thst8   lb  "
    {440, {"poussée" COLUMNS, "Schub" COLUMNS, "spinta" COLUMNS, "empuje" COLUMNS}},
#undef COLUMNS
    // torque (the columns as in English)
#define COLUMNS "|trq 1 ftlb  trq 2 ftlb  trq 3 ftlb  trq 4 ftlb  trq 5 ftlb  trq 6 ftlb  trq 7 ftlb  trq 8 ftlb  "
    {441, {"couple" COLUMNS, "Drehmoment" COLUMNS, "coppia" COLUMNS, "par" COLUMNS}},
#undef COLUMNS
    // prop rpm (the columns as in English)
#define COLUMNS "|prop1  rpm  prop2  rpm  prop3  rpm  prop4  rpm  prop5  rpm  prop6  rpm  prop7  rpm  prop8  rpm  "
    {442, {"tr/min hélice" COLUMNS, "Propellerdrehzahl" COLUMNS, "giri elica" COLUMNS, "rpm hélice" COLUMNS}},
#undef COLUMNS
    // prop pitch (the columns as in English)
#define COLUMNS "|pitc1  deg  pitc2  deg  pitc3  deg  pitc4  deg  pitc5  deg  pitc6  deg  pitc7  deg  pitc8  deg  "
    {443, {"pas d'hélice" COLUMNS, "Propellersteigung" COLUMNS, "passo elica" COLUMNS, "paso de hélice" COLUMNS}},
#undef COLUMNS
    // propwash and jetwash (the columns as in English)
#define COLUMNS "|wash1   kt  wash2   kt  wash3   kt  wash4   kt  wash5   kt  wash6   kt  wash7   kt  wash8   kt  "
    {444, {"souffle hélice/réacteur" COLUMNS, "Propeller-/Strahlwirbel" COLUMNS, "flusso elica e getto" COLUMNS, "estela hélice/reactor" COLUMNS}},
#undef COLUMNS
    // manifold pressure (the columns as in English)
#define COLUMNS "| MPR1 inHg   MPR2 inHg   MPR3 inHg   MPR4 inHg   MPR5 inHg   MPR6 inHg   MPR7 inHg   MPR8 inHg  "
    {445, {"pression d'admission" COLUMNS, "Ladedruck" COLUMNS, "pressione alimentazione" COLUMNS, "presión de admisión" COLUMNS}},
#undef COLUMNS
    // N1 (the columns as in English)
#define COLUMNS "|  N11  pcnt   N12  pcnt   N13  pcnt   N14  pcnt   N15  pcnt   N16  pcnt   N17  pcnt   N18  pcnt "
    {446, {"N1" COLUMNS, "N1" COLUMNS, "N1" COLUMNS, "N1" COLUMNS}},
#undef COLUMNS
    // EPR (the columns as in English)
#define COLUMNS "| EPR1 ratio  EPR2 ratio  EPR3 ratio  EPR4 ratio  EPR5 ratio  EPR6 ratio  EPR7 ratio  EPR8 ratio "
    {447, {"EPR" COLUMNS, "EPR" COLUMNS, "EPR" COLUMNS, "EPR" COLUMNS}},
#undef COLUMNS
    // fuel flow (the columns as in English)
#define COLUMNS "|  FF1 lb/h    FF2 lb/h    FF3 lb/h    FF4 lb/h    FF5 lb/h    FF6 lb/h    FF7 lb/h    FF8 lb/h  "
    {448, {"débit carburant" COLUMNS, "Kraftstofffluss" COLUMNS, "flusso carburante" COLUMNS, "flujo de combustible" COLUMNS}},
#undef COLUMNS
    // EGT (the columns as in English)
#define COLUMNS "| EGT1 ratio  EGT2 ratio  EGT3 ratio  EGT4 ratio  EGT5 ratio  EGT6 ratio  EGT7 ratio  EGT8 ratio "
    {449, {"EGT" COLUMNS, "EGT" COLUMNS, "EGT" COLUMNS, "EGT" COLUMNS}},
#undef COLUMNS
    // ITT (the columns as in English)
#define COLUMNS "| ITT1 ratio  ITT2 ratio  ITT3 ratio  ITT4 ratio  ITT5 ratio  ITT6 ratio  ITT7 ratio  ITT8 ratio "
    {450, {"ITT" COLUMNS, "ITT" COLUMNS, "ITT" COLUMNS, "ITT" COLUMNS}},
#undef COLUMNS
    // oil pressure (the columns as in English)
#define COLUMNS "|oilp1 ratio oilp2 ratio oilp3 ratio oilp4 ratio oilp5 ratio oilp6 ratio oilp7 ratio oilp8 ratio "
    {451, {"pression d'huile" COLUMNS, "Öldruck" COLUMNS, "pressione olio" COLUMNS, "presión de aceite" COLUMNS}},
#undef COLUMNS
    // oil temperature (the columns as in English)
#define COLUMNS "|oilt1 ratio oilt2 ratio oilt3 ratio oilt4 ratio oilt5 ratio oilt6 ratio oilt7 ratio oilt8 ratio "
    {452, {"température d'huile" COLUMNS, "Öltemperatur" COLUMNS, "temperatura olio" COLUMNS, "temperatura de aceite" COLUMNS}},
#undef COLUMNS
    // battery amperage (the columns as in English)
#define COLUMNS "| bat1  amp   bat2  amp   bat3  amp   bat4  amp   bat5  amp   bat6  amp   bat7  amp   bat8  amp  "
    {453, {"intensité batterie" COLUMNS, "Batteriestrom" COLUMNS, "amperaggio batteria" COLUMNS, "amperaje de batería" COLUMNS}},
#undef COLUMNS
    // battery voltage (the columns as in English)
#define COLUMNS "| bat1 ratio  bat2 ratio  bat3 ratio  bat4 ratio  bat5 ratio  bat6 ratio  bat7 ratio  bat8 ratio "
    {454, {"tension batterie" COLUMNS, "Batteriespannung" COLUMNS, "tensione batteria" COLUMNS, "voltaje de batería" COLUMNS}},
#undef COLUMNS
    // fuel-pump switch (the columns as in English)
#define COLUMNS "|pump1  0/1  pump2  0/1  pump3  0/1  pump4  0/1  pump5  0/1  pump6  0/1  pump7  0/1  pump8  0/1  "
    {455, {"interrupteur pompe carb." COLUMNS, "Kraftstoffpumpenschalter" COLUMNS, "interruttore pompa carb." COLUMNS, "interruptor bomba comb." COLUMNS}},
#undef COLUMNS
    // generator switch (the columns as in English)
#define COLUMNS "| gen1  0/1   gen2  0/1   gen3  0/1   gen4  0/1   gen5  0/1   gen6  0/1   gen7  0/1   gen8  0/1  "
    {456, {"interrupteur génératrice" COLUMNS, "Generatorschalter" COLUMNS, "interruttore generatore" COLUMNS, "interruptor generador" COLUMNS}},
#undef COLUMNS
    // inverter switch (the columns as in English)
#define COLUMNS "| inv1  0/1   inv2  0/1   inv3  0/1   inv4  0/1   inv5  0/1   inv6  0/1   inv7  0/1   inv8  0/1  "
    {457, {"interrupteur onduleur" COLUMNS, "Wechselrichterschalter" COLUMNS, "interruttore invertitore" COLUMNS, "interruptor del inversor" COLUMNS}},
#undef COLUMNS
    // starter timeout (the columns as in English)
#define COLUMNS "|strt1  sec  strt2  sec  strt3  sec  strt4  sec  strt5  sec  strt6  sec  strt7  sec  strt8  sec  "
    {458, {"délai démarreur" COLUMNS, "Anlasser-Zeitablauf" COLUMNS, "timeout avviatore" COLUMNS, "tiempo límite arranque" COLUMNS}},
#undef COLUMNS
    // aerodynamic forces (the columns as in English)
#define COLUMNS "| lift   lb   drag   lb   side   lb                                                              "
    {459, {"forces aérodynamiques" COLUMNS, "aerodynamische Kräfte" COLUMNS, "forze aerodinamiche" COLUMNS, "fuerzas aerodinámicas" COLUMNS}},
#undef COLUMNS
    // engine forces (the columns as in English)
#define COLUMNS "|norml   lb  axial   lb   side   lb                                                              "
    {460, {"forces moteur" COLUMNS, "Triebwerkskräfte" COLUMNS, "forze motore" COLUMNS, "fuerzas del motor" COLUMNS}},
#undef COLUMNS
    // gear vertical force (the columns as in English)
#define COLUMNS "|gear1   lb  gear2   lb  gear3   lb  gear4   lb  gear5   lb                                      "
    {461, {"force verticale du train" COLUMNS, "Fahrwerk-Vertikalkraft" COLUMNS, "forza verticale carrello" COLUMNS, "fuerza vertical del tren" COLUMNS}},
#undef COLUMNS
    // landing gear deployment (the columns as in English)
#define COLUMNS "|gear1   ft  gear2   ft  gear3   ft  gear4   ft  gear5   ft                                      "
    {462, {"sortie du train" COLUMNS, "Fahrwerksausfahrung" COLUMNS, "estensione carrello" COLUMNS, "extensión del tren" COLUMNS}},
#undef COLUMNS
    // lift over drag (the columns as in English)
#define COLUMNS "|  L/D ratio                                                                                     "
    {463, {"finesse" COLUMNS, "Gleitzahl" COLUMNS, "efficienza" COLUMNS, "fineza" COLUMNS}},
#undef COLUMNS
    // prop efficiency (the columns as in English)
#define COLUMNS "|effc1 ratio effc2 ratio effc3 ratio effc4 ratio effc5 ratio effc6 ratio effc7 ratio effc8 ratio "
    {464, {"rendement hélice" COLUMNS, "Propellerwirkungsgrad" COLUMNS, "rendimento elica" COLUMNS, "rendimiento de hélice" COLUMNS}},
#undef COLUMNS
    // aileron deflections (the columns as in English)
#define COLUMNS "|ail2L  deg  ail1L  deg  ail1R  deg  ail2R  deg                                                  "
    {465, {"braquage des ailerons" COLUMNS, "Querruderausschläge" COLUMNS, "deflessione alettoni" COLUMNS, "deflexión de alerones" COLUMNS}},
#undef COLUMNS
    // spoiler deflections (the columns as in English)
#define COLUMNS "|splrL  deg  splrR  deg                                                                          "
    {466, {"braquage des spoilers" COLUMNS, "Spoilerausschläge" COLUMNS, "deflessione spoiler" COLUMNS, "deflexión de spoilers" COLUMNS}},
#undef COLUMNS
    // elevator deflections (the columns as in English)
#define COLUMNS "|elevL  deg  elevR  deg                                                                          "
    {467, {"braquage profondeur" COLUMNS, "Höhenruderausschläge" COLUMNS, "deflessione equilibrat." COLUMNS, "deflexión timón prof." COLUMNS}},
#undef COLUMNS
    // rudder deflections (the columns as in English)
#define COLUMNS "|rudd1  deg  rudd2  deg                                                                          "
    {468, {"braquage direction" COLUMNS, "Seitenruderausschläge" COLUMNS, "deflessione timone" COLUMNS, "deflexión timón dir." COLUMNS}},
#undef COLUMNS
    // split-rudder deflections (the columns as in English)
#define COLUMNS "|drudL  deg  drudR  deg                                                                          "
    {469, {"braquage direction div." COLUMNS, "geteiltes Seitenruder" COLUMNS, "deflessione timone div." COLUMNS, "deflexión timón partido" COLUMNS}},
#undef COLUMNS
    // vertical thrust vectors (the columns as in English)
#define COLUMNS "|vcnt1  deg  vcnt2  deg  vcnt3  deg  vcnt4  deg  vcnt5  deg  vcnt6  deg  vcnt7  deg  vcnt8  deg  "
    {470, {"vecteurs poussée vert." COLUMNS, "vertikale Schubvektoren" COLUMNS, "vettori spinta verticali" COLUMNS, "vectores empuje vert." COLUMNS}},
#undef COLUMNS
    // lateral thrust vectors (the columns as in English)
#define COLUMNS "|scnt1  deg  scnt2  deg  scnt3  deg  scnt4  deg  scnt5  deg  scnt6  deg  scnt7  deg  scnt8  deg  "
    {471, {"vecteurs poussée lat." COLUMNS, "seitliche Schubvektoren" COLUMNS, "vettori spinta laterali" COLUMNS, "vectores empuje lat." COLUMNS}},
#undef COLUMNS
    // pitch cyclic disc tilts (the columns as in English)
#define COLUMNS "|ptch1  deg  ptch2  deg  ptch3  deg  ptch4  deg  ptch5  deg  ptch6  deg  ptch7  deg  ptch8  deg  "
    {472, {"incl. cyclique tangage" COLUMNS, "zykl. Neigung Nicken" COLUMNS, "incl. ciclica beccheggio" COLUMNS, "incl. cíclica cabeceo" COLUMNS}},
#undef COLUMNS
    // roll cyclic disc tilts (the columns as in English)
#define COLUMNS "|roll1  deg  roll2  deg  roll3  deg  roll4  deg  roll5  deg  roll6  deg  roll7  deg  roll8  deg  "
    {473, {"incl. cyclique roulis" COLUMNS, "zykl. Neigung Rollen" COLUMNS, "incl. ciclica rollio" COLUMNS, "incl. cíclica alabeo" COLUMNS}},
#undef COLUMNS
    // pitch cyclic flapping (the columns as in English)
#define COLUMNS "|ptch1  deg  ptch2  deg  ptch3  deg  ptch4  deg  ptch5  deg  ptch6  deg  ptch7  deg  ptch8  deg  "
    {474, {"battement cycl. tangage" COLUMNS, "zykl. Schlagen Nicken" COLUMNS, "flappeggio cicl. becch." COLUMNS, "aleteo cíclico cabeceo" COLUMNS}},
#undef COLUMNS
    // roll cyclic flapping (the columns as in English)
#define COLUMNS "|roll1  deg  roll2  deg  roll3  deg  roll4  deg  roll5  deg  roll6  deg  roll7  deg  roll8  deg  "
    {475, {"battement cycl. roulis" COLUMNS, "zykl. Schlagen Rollen" COLUMNS, "flappeggio cicl. rollio" COLUMNS, "aleteo cíclico alabeo" COLUMNS}},
#undef COLUMNS
    // payload weights and CG (the columns as in English)
#define COLUMNS "|pylod   lb  fuel1   lb  fuel2   lb  fuel3   lb  jetsn   lb                                      "
    {476, {"masses de charge et CG" COLUMNS, "Zuladung und Schwerpunkt" COLUMNS, "pesi del carico e CG" COLUMNS, "pesos de carga y CG" COLUMNS}},
#undef COLUMNS
    // aircraft weights and CG (the columns as in English)
#define COLUMNS "|empty   lb  total   lb    max   lb                 cg   ft                                      "
    {477, {"masses de l'avion et CG" COLUMNS, "Massen und Schwerpunkt" COLUMNS, "pesi dell'aereo e CG" COLUMNS, "pesos aeronave y CG" COLUMNS}},
#undef COLUMNS
    // wing lift ground effect (the columns as in English)
#define COLUMNS "|wng1L ratio wng1R ratio wng2L ratio wng2R ratio wng3L ratio wng3R ratio wng4L ratio wng4R ratio "
    {478, {"eff. sol portance aile" COLUMNS, "Bodeneffekt Flügel-ca" COLUMNS, "eff. suolo portanza ala" COLUMNS, "ef. suelo sustent. ala" COLUMNS}},
#undef COLUMNS
    // wing drag ground effect (the columns as in English)
#define COLUMNS "|wng1L ratio wng1R ratio wng2L ratio wng2R ratio wng3L ratio wng3R ratio wng4L ratio wng4R ratio "
    {479, {"eff. sol traînée aile" COLUMNS, "Bodeneffekt Flügel-cw" COLUMNS, "eff. suolo resist. ala" COLUMNS, "ef. suelo resist. ala" COLUMNS}},
#undef COLUMNS
    // stab lift ground effect (the columns as in English)
#define COLUMNS "|hstbL ratio hstbR ratio vstb1 ratio vstb2 ratio                                                 "
    {480, {"eff. sol portance stab" COLUMNS, "Bodeneffekt Leitw.-ca" COLUMNS, "eff. suolo portanza stab" COLUMNS, "ef. suelo sust. estab." COLUMNS}},
#undef COLUMNS
    // stab drag ground effect (the columns as in English)
#define COLUMNS "|hstbL ratio hstbR ratio vstb1 ratio vstb2 ratio                                                 "
    {481, {"eff. sol traînée stab" COLUMNS, "Bodeneffekt Leitw.-cw" COLUMNS, "eff. suolo resist. stab." COLUMNS, "ef. suelo resist. estab." COLUMNS}},
#undef COLUMNS
    // prop lift ground effect (the columns as in English)
#define COLUMNS "|prop1 ratio prop2 ratio prop3 ratio prop4 ratio prop5 ratio prop6 ratio prop7 ratio prop8 ratio "
    {482, {"eff. sol portance hél." COLUMNS, "Bodeneffekt Prop.-Schub" COLUMNS, "eff. suolo port. elica" COLUMNS, "ef. suelo sust. hélice" COLUMNS}},
#undef COLUMNS
    // prop drag ground effect (the columns as in English)
#define COLUMNS "|prop1 ratio prop2 ratio prop3 ratio prop4 ratio prop5 ratio prop6 ratio prop7 ratio prop8 ratio "
    {483, {"eff. sol traînée hél." COLUMNS, "Bodeneffekt Prop.-cw" COLUMNS, "eff. suolo resist. elica" COLUMNS, "ef. suelo resist. hélice" COLUMNS}},
#undef COLUMNS
    // wing lift (the columns as in English)
#define COLUMNS "|wng1L   lb  wng1R   lb  wng2L   lb  wng2R   lb  wng3L   lb  wng3R   lb  wng4L   lb  wng4R   lb  "
    {484, {"portance aile" COLUMNS, "Flügelauftrieb" COLUMNS, "portanza ala" COLUMNS, "sustentación del ala" COLUMNS}},
#undef COLUMNS
    // wing drag (the columns as in English)
#define COLUMNS "|wng1L   lb  wng1R   lb  wng2L   lb  wng2R   lb  wng3L   lb  wng3R   lb  wng4L   lb  wng4R   lb  "
    {485, {"traînée aile" COLUMNS, "Flügelwiderstand" COLUMNS, "resistenza ala" COLUMNS, "resistencia del ala" COLUMNS}},
#undef COLUMNS
    // stab lift (the columns as in English)
#define COLUMNS "|hstbL   lb  hstbR   lb  vstb1   lb  vstb2   lb                                                  "
    {486, {"portance stab" COLUMNS, "Leitwerksauftrieb" COLUMNS, "portanza stab." COLUMNS, "sustentación del estab." COLUMNS}},
#undef COLUMNS
    // stab drag (the columns as in English)
#define COLUMNS "|hstbL   lb  hstbR   lb  vstb1   lb  vstb2   lb                                                  "
    {487, {"traînée stab" COLUMNS, "Leitwerkswiderstand" COLUMNS, "resistenza stab." COLUMNS, "resistencia del estab." COLUMNS}},
#undef COLUMNS
    // COM 1 and 2 frequency (the columns as in English)
#define COLUMNS "|com 1  freq com 1  stby com 2  freq com 2  stby                                                 "
    {488, {"fréquences COM 1 et 2" COLUMNS, "COM 1 und 2 Frequenz" COLUMNS, "frequenze COM 1 e 2" COLUMNS, "frecuencias COM 1 y 2" COLUMNS}},
#undef COLUMNS
    // NAV 1 and 2 frequency (the columns as in English)
#define COLUMNS "|nav 1  freq nav 1  stby nav 2  freq nav 2  stby nav 1  type nav 2  type                         "
    {489, {"fréquences NAV 1 et 2" COLUMNS, "NAV 1 und 2 Frequenz" COLUMNS, "frequenze NAV 1 e 2" COLUMNS, "frecuencias NAV 1 y 2" COLUMNS}},
#undef COLUMNS
    // NAV 1 and 2 OBS (the columns as in English)
#define COLUMNS "|nav 1  obs  nav 1 fr/to nav 2  obs  nav 2 fr/to                                                 "
    {490, {"OBS NAV 1 et 2" COLUMNS, "NAV 1 und 2 OBS" COLUMNS, "OBS NAV 1 e 2" COLUMNS, "OBS NAV 1 y 2" COLUMNS}},
#undef COLUMNS
    // NAV 1 and 2 deflection (the columns as in English)
#define COLUMNS "|nav 1 h-def nav 1 v-def nav 2 h-def nav 2 v-def                                                 "
    {491, {"déviation NAV 1 et 2" COLUMNS, "NAV 1 und 2 Ablage" COLUMNS, "deviazione NAV 1 e 2" COLUMNS, "desviación NAV 1 y 2" COLUMNS}},
#undef COLUMNS
    // ADF 1 and 2 status (the columns as in English)
#define COLUMNS "|adf 1  freq adf 1  card adf 1 brg               adf 2  freq adf 2  card adf 2 brg               "
    {492, {"état ADF 1 et 2" COLUMNS, "ADF 1 und 2 Status" COLUMNS, "stato ADF 1 e 2" COLUMNS, "estado ADF 1 y 2" COLUMNS}},
#undef COLUMNS
    // DME status (the columns as in English)
#define COLUMNS "|  dme  sel    dme  dist   dme speed   dme  time   dme  has              dme 3  freq dme 3  has  "
    {493, {"état DME" COLUMNS, "DME-Status" COLUMNS, "stato DME" COLUMNS, "estado DME" COLUMNS}},
#undef COLUMNS
    // GPS status (the columns as in English)
#define COLUMNS "|  gps  type   gps index   gps   nm    gps  obs    gps  crs    gps h-def   gps fr/to             "
    {494, {"état GPS" COLUMNS, "GPS-Status" COLUMNS, "stato GPS" COLUMNS, "estado GPS" COLUMNS}},
#undef COLUMNS
    // transponder status (the columns as in English)
#define COLUMNS "|xpndr  code xpndr ident xpndr  lit                                                              "
    {495, {"état transpondeur" COLUMNS, "Transponderstatus" COLUMNS, "stato transponder" COLUMNS, "estado del transpondedor" COLUMNS}},
#undef COLUMNS
    // autopilot status (the columns as in English)
#define COLUMNS "|  spd  mode   hdg  mode   alt  mode bkcrs  0/1    spd  set    hdg  set    alt  set    vvi  set  "
    {496, {"état pilote auto" COLUMNS, "Autopilotstatus" COLUMNS, "stato autopilota" COLUMNS, "estado piloto automático" COLUMNS}},
#undef COLUMNS
    // flight director status (the columns as in English)
#define COLUMNS "|   ap  mode    fd pitch    fd  roll   hsi  sel    rmi  sel  audio  sel   efis range             "
    {497, {"état directeur de vol" COLUMNS, "Flight-Director-Status" COLUMNS, "stato flight director" COLUMNS, "estado director de vuelo" COLUMNS}},
#undef COLUMNS
    // marker status (the columns as in English)
#define COLUMNS "|outer  lit  middl  lit  inner  lit   mrkr audio  gear  horn                                     "
    {498, {"état radiobornes" COLUMNS, "Markerstatus" COLUMNS, "stato radiomarker" COLUMNS, "estado de radiobalizas" COLUMNS}},
#undef COLUMNS
    // switches 1: electrical (the columns as in English)
#define COLUMNS "|batry  0/1  avion  0/1    nav light   bcn light strob light landg light   HUD  0/1    HUD brite "
    {499, {"interr. 1 : électrique" COLUMNS, "Schalter 1: elektrisch" COLUMNS, "interrutt. 1: elettrico" COLUMNS, "interrupt. 1: eléctrico" COLUMNS}},
#undef COLUMNS
    // switches 2: EFIS (the columns as in English)
#define COLUMNS "|pitot  heat  anti  ice  autob  set  autof  set    yaw dampr astab  0/1  fadc1  0/1  fadc2  0/1  "
    {500, {"interrupteurs 2 : EFIS" COLUMNS, "Schalter 2: EFIS" COLUMNS, "interruttori 2: EFIS" COLUMNS, "interruptores 2: EFIS" COLUMNS}},
#undef COLUMNS
    // switches 3: AP/fuel (the columns as in English)
#define COLUMNS "| prop  sync  hook  0/1   ECAM  mode radio  DH   rotor prero rotor level  tank  sel  autof  set  "
    {501, {"interrupt. 3 : PA/carb." COLUMNS, "Schalter 3: AP/Kraftst." COLUMNS, "interrutt. 3: AP/carb." COLUMNS, "interrupt. 3: AP/comb." COLUMNS}},
#undef COLUMNS
    // pressurization status (the columns as in English)
#define COLUMNS "|cabin alt   cabin rate  cabin alt   cabin rate   test  time bleed  0/1                          "
    {502, {"état pressurisation" COLUMNS, "Druckkabinenstatus" COLUMNS, "stato pressurizzazione" COLUMNS, "estado de presurización" COLUMNS}},
#undef COLUMNS
    // weapon status (the columns as in English)
#define COLUMNS "| hdng  deg  pitch  deg      R rad/s     Q rad/s ruddr ratio  elev ratio     V  m/s   dist   m   "
    {503, {"état des armes" COLUMNS, "Waffenstatus" COLUMNS, "stato armi" COLUMNS, "estado de armas" COLUMNS}},
#undef COLUMNS
    // camera location (the columns as in English)
#define COLUMNS "|    x   m       y   m       z   m   pitch  deg   hdng  deg   roll  deg   zoom ratio             "
    {504, {"position caméra" COLUMNS, "Kameraposition" COLUMNS, "posizione telecamera" COLUMNS, "posición de la cámara" COLUMNS}},
#undef COLUMNS
    // warning status (the columns as in English)
#define COLUMNS "|annun  test mastr  acpt mastr caut  stall warn    ice frame pause  0/1                          "
    {505, {"état des alarmes" COLUMNS, "Warnstatus" COLUMNS, "stato avvisi" COLUMNS, "estado de avisos" COLUMNS}},
#undef COLUMNS
    // annunciator status 1 (the columns as in English)
#define COLUMNS "|annun   0   annun   1   annun   2   annun   3   annun   4   annun   5   annun   6               "
    {506, {"état voyants 1" COLUMNS, "Warnleuchtenstatus 1" COLUMNS, "stato avvisatori 1" COLUMNS, "estado anunciadores 1" COLUMNS}},
#undef COLUMNS
    // annunciator status 2 (the columns as in English)
#define COLUMNS "|annun   7   annun   8   annun   9   annun  10   annun  11   annun  12   annun  13   annun  14   "
    {507, {"état voyants 2" COLUMNS, "Warnleuchtenstatus 2" COLUMNS, "stato avvisatori 2" COLUMNS, "estado anunciadores 2" COLUMNS}},
#undef COLUMNS
    // design speeds (the columns as in English)
#define COLUMNS "|  Vso   kt     Vs   kt    Vfe   kt    Vle   kt    Vno   kt    Vne   kt    Mmo  Mach             "
    {508, {"vitesses de conception" COLUMNS, "Auslegungsgeschw." COLUMNS, "velocità di progetto" COLUMNS, "velocidades de diseño" COLUMNS}},
#undef COLUMNS
    // cockpit hardware (the columns as in English)
#define COLUMNS "|pedal nobrk pedal wibrk crrus  fun  crrus  app    pfc pedal   pfc cirrs                         "
    {509, {"matériel de cockpit" COLUMNS, "Cockpit-Hardware" COLUMNS, "hardware cockpit" COLUMNS, "hardware de cabina" COLUMNS}},
#undef COLUMNS
    // toggle idle speed
    {510, {"basculer régime ralenti", "Leerlaufdrehzahl umschalten", "commuta regime minimo", "alternar régimen de ralentí"}},
    // |reset to the nearest airport after a crash
    {511, {"|retour à l'aéroport le plus proche après un crash", "|nach Absturz zum nächsten Flughafen zurück", "|torna all'aeroporto più vicino dopo un incidente", "|volver al aeropuerto más cercano tras un choque"}},
    // object textures loaded:
    {512, {"textures d'objets :", "Objekttexturen:", "texture oggetti:", "texturas de objetos:"}},
    // toggle landing lights
    {513, {"phares d'atterr. on/off", "Landescheinwerfer ein/aus", "commuta fari di atterraggio", "alternar luces de aterrizaje"}},
    // |write internet traffic to 'Error.out'
    {514, {"|écrire le trafic internet dans 'Error.out'", "|Internetverkehr in 'Error.out' schreiben", "|scrivi traffico internet in 'Error.out'", "|escribir tráfico de internet en 'Error.out'"}},
    // |start at the ramp
    {515, {"|démarrer au parking", "|auf dem Vorfeld starten", "|parti dal piazzale", "|iniciar en rampa"}},
    // |show text warnings
    {516, {"|alertes en texte", "|Textwarnungen zeigen", "|mostra avvisi di testo", "|mostrar avisos de texto"}},
    // writing internet traffic to 'Error.out'
    {517, {"écriture du trafic internet dans 'Error.out'", "Internetverkehr wird in 'Error.out' geschrieben", "scrittura traffico internet in 'Error.out'", "escribiendo tráfico de internet en 'Error.out'"}},
    // autothrottle
    {518, {"auto-manette", "Schubautomatik", "automanetta", "autoacelerador"}},
    // generator amperage (the columns as in English)
#define COLUMNS "| gen1  amp   gen2  amp   gen3  amp   gen4  amp   gen5  amp   gen6  amp   gen7  amp   gen8  amp  "
    {519, {"intensité génératrice" COLUMNS, "Generatorstrom" COLUMNS, "amperaggio generatore" COLUMNS, "amperaje del generador" COLUMNS}},
#undef COLUMNS
    // generator
    {520, {"génératrice", "Generator", "generatore", "generador"}},
    // scenery textures loaded:
    {521, {"textures de décor :", "Szenerietexturen:", "texture scenario:", "texturas de escenario:"}},
    // engine rpm (the columns as in English)
#define COLUMNS "|engn1  rpm  engn2  rpm  engn3  rpm  engn4  rpm  engn5  rpm  engn6  rpm  engn7  rpm  engn8  rpm  "
    {522, {"tr/min moteur" COLUMNS, "Triebwerksdrehzahl" COLUMNS, "giri motore" COLUMNS, "rpm del motor" COLUMNS}},
    // A software renderer: no hardware acceleration, so expect a low frame rate.
    {523, {"Rendu logiciel : pas d'accélération matérielle, attendez-vous à une faible cadence d'images.", "Software-Renderer: keine Hardwarebeschleunigung, also ist mit einer niedrigen Bildrate zu rechnen.", "Renderer software: nessuna accelerazione hardware, aspettatevi un frame rate basso.", "Renderizador por software: sin aceleración por hardware, espere una tasa de fotogramas baja."}},
#undef COLUMNS
    // Avimber Message
    {600, {"Message d'Avimber", "Avimber-Meldung", "Messaggio di Avimber", "Mensaje de Avimber"}},
    // Select a File
    {601, {"Choisir un fichier", "Datei wählen", "Seleziona un file", "Elegir un archivo"}},
    // OK
    {602, {"OK", "OK", "OK", "OK"}},
    // Up a Folder
    {605, {"Dossier parent", "Ordner hoch", "Cartella superiore", "Carpeta superior"}},
    // Cancel
    {606, {"Annuler", "Abbrechen", "Annulla", "Cancelar"}},
};
